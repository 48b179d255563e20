#pragma once

class AI_Economy;
class IProduction;

// The computer opponent's planning hooks, answered per kind of record.
class IEconomy
{
public:
    virtual ~IEconomy() = default;

    // What must be produced first, or nullptr.
    virtual IProduction* EconomyNecessary(AI_Economy& economy) = 0;
    // True when the planner started producing `production`.
    virtual bool EconomyStart(IProduction& production, AI_Economy& economy) = 0;
};
