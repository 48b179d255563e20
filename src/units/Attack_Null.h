#pragma once

#include "core/IAttackEffect.h"

// The plain hit: adds nothing. One shared instance serves every fighter.
class Attack_Null : public IAttackEffect
{
public:
    float AttackStart(Data& source, Data& target) override;
};
