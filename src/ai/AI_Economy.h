#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

class Building;
class Data;

// The thinking every 0.25 s, the production tree and the building lists come with the economy
// planner; until then it only counts its extraction levels.
class AI_Economy : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AI_Economy>& c) { c.Name("AI_Economy"); }

    int goldExtraction = 0; // current gold extraction level of the side
    int woodExtraction = 0;

    void BuildingEnd(Building& building, Data& data);     // a building of the side was finished
    void BuildingDestroy(Building& building, Data& data); // one was lost while others stand
    // Type 1 (gold) changes only gold, type 2 (wood) only wood, by level times multipler.
    void ResourceExtractionLevel(int type, int level, int multipler);
};
