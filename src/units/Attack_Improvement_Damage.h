#pragma once

#include "core/IAttackEffect.h"

// Empowered hits: `amount` hits each deal `value` more; the hit after them is plain and puts
// the neutral effect back.
class Attack_Improvement_Damage : public IAttackEffect
{
public:
    Attack_Improvement_Damage(int amount, float value) : amount(amount), value(value) {}

    float AttackStart(Data& source, Data& target) override;

    int amount;  // hits left
    float value; // extra damage of each
};
