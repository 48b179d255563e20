#pragma once

#include "magic/Spell_Movement_Attack.h"

// A slowing field that also burns: besides the slow, every entity inside takes the spell's
// strength in magic damage at each tick.
class Spell_Damage_Movement_Attack : public Spell_Movement_Attack
{
public:
    using Spell_Movement_Attack::Spell_Movement_Attack;

    void Action(Data& data, const SpellInfo& info) override;
};
