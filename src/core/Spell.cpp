#include "core/Spell.h"

#include "core/Data.h"
#include "magic/Spellcaster.h"

bool Spell::Check(Data& data) const
{
    const Spellcaster* spellcaster = data.GetSpellcaster();
    return spellcaster && spellcaster->IsSpellUnlocked(id) && Ability::Check(data);
}

// Spells cast from a fixed distance after walking, whatever the hero's attack reach.
float Spell::AbilityRange(Data&) const
{
    return 4.0f;
}
