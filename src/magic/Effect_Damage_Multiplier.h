#pragma once

#include "core/IEffect.h"

// Held: the entity's damage multiplier is scaled by (1 - strength) and the same factor is
// divided out at the end, so overlapping weakenings end in any order.
class Effect_Damage_Multiplier : public IEffect
{
public:
    void EffectAction(Data& data, float value) override;
    bool EffectAdd(Data& data, float value) override;
    void EffectRemove(Data& data, float value) override;
};
