#pragma once

class CapabilityTarget;
class Data;

// A spell object placed in the world.
class ISpellEffect
{
public:
    virtual ~ISpellEffect() = default;

    virtual void SpellBeginning(CapabilityTarget& target, Data& source, float damage) = 0;
};
