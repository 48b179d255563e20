/*
 * Pairs one enable with one disable; answering true makes Environment hold the effect without
 * ticking.
 */
#include "magic/Effect_Immorality.h"

#include "core/Data.h"

void Effect_Immorality::EffectAction(Data&, float) {}

bool Effect_Immorality::EffectAdd(Data& data, float)
{
    data.ImmortalityEnable();
    return true;
}

void Effect_Immorality::EffectRemove(Data& data, float)
{
    data.ImmortalityDisable();
}
