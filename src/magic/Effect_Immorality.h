#pragma once

#include "core/IEffect.h"

// Held: the entity ignores damage. Sources are counted on the entity (a disable counts too),
// so it stays invulnerable until the last of them ends.
class Effect_Immorality : public IEffect
{
public:
    void EffectAction(Data& data, float value) override;
    bool EffectAdd(Data& data, float value) override;
    void EffectRemove(Data& data, float value) override;
};
