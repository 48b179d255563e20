/*
 * Hurts at ticks alone: entering or leaving runs the base's empty hooks.
 */
#include "magic/Spell_Damage_Time.h"

void Spell_Damage_Time::Action(Data& data, const SpellInfo& info)
{
    MagicDamage(data, info);
}
