#include "ai/AI.h"

#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"

void AI::Describe(engine::ClassBuilder<AI>& c)
{
    c.Name("AI").Field("army", &AI::army).Field("contender", &AI::contender).Field("economy", &AI::economy);
}
