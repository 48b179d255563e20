#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class AI_Army;
class AI_Economy;
class Contender;

// The root of a computer side: its two planners, each of which may be missing.
class AI : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AI>& c);

    engine::Ref<AI_Army> army;       // the army planner, or empty
    engine::Ref<Contender> contender;
    engine::Ref<AI_Economy> economy; // the economy planner, or empty
    // The profile this side plays, 0 Passive to 2 Aggressive; -1 (the template's value) plays
    // the one picked in the menu (Info::aiType). Computer-versus-computer matches set it per side.
    int aiType = -1;

    // The army planner attacks once the food of its units reaches the economy's army target
    // minus 2.
    void SetFoodTarget(int value);
    int Food() const; // food in use by the side
    int AIType() const;
};
