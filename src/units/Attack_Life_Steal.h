#pragma once

#include "core/IAttackEffect.h"

// Every hit heals the attacker by `value` times the damage of its previous hit: the effect
// answers before the new damage is stored.
class Attack_Life_Steal : public IAttackEffect
{
public:
    explicit Attack_Life_Steal(float value) : value(value) {}

    float AttackStart(Data& source, Data& target) override;

    float value; // fraction of the damage healed
};
