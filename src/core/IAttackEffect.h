#pragma once

class Data;

// Modifier of a single hit.
class IAttackEffect
{
public:
    virtual ~IAttackEffect() = default;

    // The damage of this hit.
    virtual float AttackStart(Data& source, Data& target) = 0;
};
