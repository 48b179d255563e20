#include "magic/Effect_Damage_Multiplier.h"

#include "core/Data.h"
#include "units/Attack.h"

void Effect_Damage_Multiplier::EffectAction(Data&, float) {}

// The factor's limit (a strength of 1 or more cannot be divided out) is kept by the
// multiplier helpers the attack uses, the same ones as for speed changes.
bool Effect_Damage_Multiplier::EffectAdd(Data& data, float value)
{
    if (data.attack)
        data.attack->DamageChangeEnable(value);
    return true;
}

void Effect_Damage_Multiplier::EffectRemove(Data& data, float value)
{
    if (data.attack)
        data.attack->DamageChangeDisable(value);
}
