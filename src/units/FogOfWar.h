#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

class Data;
class Map;

// The fog tiles and the counted views of the user's buildings and units come with the fog of war.
class FogOfWar : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<FogOfWar>& c) { c.Name("FogOfWar"); }

    void Beginning(Map& map); // lays the fog tiles over the map

    // Adds (`result` 1) or withdraws (-1) a building's permanent view.
    void RevealStatic(Data& data, int result);
};
