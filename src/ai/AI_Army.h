#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

// Counting the army's food and launching attacks come with the army planner.
class AI_Army : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AI_Army>& c) { c.Name("AI_Army"); }

    void ArmyNumberChanged(int value); // a unit worth `value` food joined the side
};
