#include "magic/Effect_Damage_Additional.h"

#include "core/Data.h"
#include "units/Attack.h"

void Effect_Damage_Additional::EffectAction(Data&, float) {}

// An entity that cannot fight has nothing to strengthen; the effect still runs its course.
bool Effect_Damage_Additional::EffectAdd(Data& data, float value)
{
    if (data.attack)
        data.attack->AdditionalDamageEnable(value);
    return true;
}

void Effect_Damage_Additional::EffectRemove(Data& data, float value)
{
    if (data.attack)
        data.attack->AdditionalDamageDisable(value);
}
