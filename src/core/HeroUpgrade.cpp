/*
 * Refuses an entity without a spellcaster before asking for unspent points.
 */
#include "core/HeroUpgrade.h"

#include "core/Data.h"
#include "magic/Spellcaster.h"

bool HeroUpgrade::Check(Data& data) const
{
    const Spellcaster* spellcaster = data.GetSpellcaster();
    return spellcaster && spellcaster->HavingUnusedPoints();
}
