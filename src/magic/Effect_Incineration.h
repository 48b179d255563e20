#pragma once

#include "core/IEffect.h"

// Ticking: at every tick each enemy unit around the entity takes the strength in magic
// damage, credited to the entity. The reach is the range of the ability being cast when the
// effect begins.
class Effect_Incineration : public IEffect
{
public:
    void EffectAction(Data& data, float value) override;
    bool EffectAdd(Data& data, float value) override;
    void EffectRemove(Data& data, float value) override;

    float range = 0.0f; // ground distance reached, each unit's own size taken off
};
