#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class AI_Army;
class AI_Economy;
class Contender;

// The root of a computer side: its planners. The profiles and the food target come with the
// computer opponent.
class AI : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AI>& c);

    engine::Ref<AI_Army> army;       // the army planner, or empty
    engine::Ref<Contender> contender;
    engine::Ref<AI_Economy> economy; // the economy planner, or empty
};
