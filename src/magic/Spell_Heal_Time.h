#pragma once

#include "magic/SpellAction.h"

// The healing bonus of a damage-over-time spell: its receiver heals the bonus's strength.
class Spell_Heal_Time : public SpellAction
{
public:
    void Bonus(Data& data, float value) override;
};
