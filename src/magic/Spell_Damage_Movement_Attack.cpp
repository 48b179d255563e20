/*
 * Adds only the tick damage; the slow starts and ends in the inherited ActionStart and ActionEnd.
 */
#include "magic/Spell_Damage_Movement_Attack.h"

void Spell_Damage_Movement_Attack::Action(Data& data, const SpellInfo& info)
{
    MagicDamage(data, info);
}
