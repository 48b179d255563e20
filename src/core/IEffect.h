#pragma once

class Data;

// A timed status effect on an entity.
class IEffect
{
public:
    virtual ~IEffect() = default;

    virtual void EffectAction(Data& data, float value) = 0;
    virtual bool EffectAdd(Data& data, float value) = 0;
    virtual void EffectRemove(Data& data, float value) = 0;
};
