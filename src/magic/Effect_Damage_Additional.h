#pragma once

#include "core/IEffect.h"

// Held: every hit of the entity deals the strength in extra damage while it lasts.
class Effect_Damage_Additional : public IEffect
{
public:
    void EffectAction(Data& data, float value) override;
    bool EffectAdd(Data& data, float value) override;
    void EffectRemove(Data& data, float value) override;
};
