#pragma once

#include "core/ICapability.h"
#include "core/IEconomy.h"
#include "core/InformationCommon.h"

// Base of improvements, ameliorations and abilities: a record that stands on a command
// button and that the computer opponent can plan.
class CapabilityCommon : public InformationCommon, public ICapability, public virtual IEconomy
{
public:
    using InformationCommon::Check;

    const InformationCommon& GetInformation() const override;
    bool Check(Data& data) const override;
    void CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender) override;
    IProduction* EconomyNecessary(AI_Economy& economy) override;
    bool EconomyStart(IProduction& production, AI_Economy& economy) override;

    static bool EconomyStartStatic(IProduction& production, AI_Economy& economy);
};
