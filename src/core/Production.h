#pragma once

#include "core/ICapability.h"

class IProduction;

// The command button that queues a producible record on a building of the selected group.
class Production : public ICapability
{
public:
    explicit Production(IProduction* production);

    const InformationCommon& GetInformation() const override;
    void CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender) override;
    bool Check(Data& data) const override;

    IProduction* production; // a catalogue record, alive as long as the catalogue
};
