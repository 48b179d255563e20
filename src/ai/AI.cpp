/*
 * Ties a computer side's planners together: the economy's army target passes through here to the
 * army planner, and both ask it about their side.
 */
#include "ai/AI.h"

#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Info.h"

namespace
{
constexpr int attackMargin = 2; // the army attacks this much food short of the economy's target
}

void AI::Describe(engine::ClassBuilder<AI>& c)
{
    c.Name("AI").Field("army", &AI::army).Field("contender", &AI::contender).Field("economy", &AI::economy).Field("aiType", &AI::aiType);
}

void AI::SetFoodTarget(int value)
{
    // A target of 80 gives a threshold of 78; without an army planner the value is dropped.
    if (army)
        army->foodTarget = value - attackMargin;
}

int AI::Food() const
{
    return contender->resources.food;
}

int AI::AIType() const
{
    // Zero is a profile of its own, so only negative values fall back to the menu's choice.
    return aiType >= 0 ? aiType : Info::aiType;
}
