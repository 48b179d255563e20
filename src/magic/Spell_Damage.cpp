/*
 * Spends the strength when a touch begins; ticks and leaving run the base's empty hooks.
 */
#include "magic/Spell_Damage.h"

void Spell_Damage::ActionStart(Data& data, const SpellInfo& info)
{
    MagicDamage(data, info);
}
