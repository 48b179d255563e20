#pragma once

#include "core/ICapability.h"
#include "core/StatisticCommon.h"

// A building type. As a panel entry it means "construct this"; queued on a building it is a
// modernisation of that building in place.
class Building : public StatisticCommon, public ICapability
{
public:
    using InformationCommon::Check;

    const InformationCommon& GetInformation() const override;
    void CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender) override;
    bool Check(Data& data) const override;
    void Create(Contender& contender, Vector3 position) override;
    void End(Data& data, Data* source) override;
    float SizeMultiplier() const override;
    IProduction* EconomyNecessary(AI_Economy& economy) override;
    bool EconomyStart(IProduction& production, AI_Economy& economy) override;
    void Begin(Data& data) override;
    void Cancel(Data& data) override;
    void Finish(Data& data) override;

    int foodProduction = 0;         // food supply added while it stands finished
    int collecting = 0;             // gathers by itself: 0 nothing, 1 gold, 2 wood
    bool requireRottenSoil = false;

    // Derived by the catalogue binding.
    int gridSize = 0;               // side of the blocked footprint in cells
    float healthPerSecond = 0.0f;   // gained while under construction
    bool modernization = false;     // obtained by upgrading another building in place
};
