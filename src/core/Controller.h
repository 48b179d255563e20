#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

class Contender;
class Corpse;

// The match controller: the sides and the corpses lying on the map. Pausing, the result text,
// the advertisement and the return to the menu come with the match flow.
class Controller : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Controller>& c) { c.Name("Controller"); }

    std::vector<engine::Ref<Contender>> contender; // the sides of the match
    std::vector<engine::Ref<Corpse>> corpse;       // in order of creation, so the oldest first
    std::uint8_t teamLeft = 1;                     // the match ends when an elimination takes it below 1
    bool pause = false;
    bool playerDefeat = false; // the user's side has been eliminated

    // A side lost its last building.
    void ContenderDefeat(Contender& eliminated);
};
