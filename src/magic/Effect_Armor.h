#pragma once

#include "core/IEffect.h"

// Held: the entity's armor rises by the strength, truncated toward zero, and drops by the
// same whole amount at the end, so overlapping shields each take back exactly their own part.
class Effect_Armor : public IEffect
{
public:
    void EffectAction(Data& data, float value) override;
    bool EffectAdd(Data& data, float value) override;
    void EffectRemove(Data& data, float value) override;
};
