#pragma once

#include "magic/Spell_Damage_Time.h"

#include <memory>

// Damage over time that rewards the spell's owner: after each tick's damage the owner gets
// the bonus action with `multiplier` times the strength.
class Spell_Damage_Time_Bonus : public Spell_Damage_Time
{
public:
    Spell_Damage_Time_Bonus(std::shared_ptr<SpellAction> bonus, float multiplier);

    void Action(Data& data, const SpellInfo& info) override;

    std::shared_ptr<SpellAction> bonus; // what the owner receives
    float multiplier;                   // share of the strength handed to the bonus
};
