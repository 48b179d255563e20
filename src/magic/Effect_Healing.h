#pragma once

#include "core/IEffect.h"

// Ticking: the entity heals the strength at every tick, never above its maximum.
class Effect_Healing : public IEffect
{
public:
    void EffectAction(Data& data, float value) override;
    bool EffectAdd(Data& data, float value) override;
    void EffectRemove(Data& data, float value) override;
};
