#pragma once

#include "magic/SpellAction.h"

// Damage over time: every entity inside the spell takes its strength in magic damage at
// each of the spell's ticks.
class Spell_Damage_Time : public SpellAction
{
public:
    void Action(Data& data, const SpellInfo& info) override;
};
