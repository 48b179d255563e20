/*
 * Heals on ticks, which Environment runs because EffectAdd answers false.
 */
#include "magic/Effect_Healing.h"

#include "core/Data.h"

void Effect_Healing::EffectAction(Data& data, float value)
{
    data.HealthState(value);
}

bool Effect_Healing::EffectAdd(Data&, float)
{
    return false;
}

void Effect_Healing::EffectRemove(Data&, float) {}
