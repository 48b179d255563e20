#include "core/Spell.h"

bool Spell::Check(Data& data) const
{
    return Ability::Check(data);
}

// Spells cast from a fixed distance after walking, whatever the hero's attack reach.
float Spell::AbilityRange(Data&) const
{
    return 4.0f;
}
