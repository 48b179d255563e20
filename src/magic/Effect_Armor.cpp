/*
 * Passes the strength to ChangeArmor at the start and its negation at the end.
 */
#include "magic/Effect_Armor.h"

#include "core/Data.h"

void Effect_Armor::EffectAction(Data&, float) {}

bool Effect_Armor::EffectAdd(Data& data, float value)
{
    data.ChangeArmor(value);
    return true;
}

void Effect_Armor::EffectRemove(Data& data, float value)
{
    data.ChangeArmor(-value);
}
