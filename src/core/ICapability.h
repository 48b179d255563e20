#pragma once

class AbilitiesMethod;
class Contender;
class Data;
class InformationCommon;

// One entry of a command panel.
class ICapability
{
public:
    virtual ~ICapability() = default;

    virtual const InformationCommon& GetInformation() const = 0;
    // The entry was chosen on the panel.
    virtual void CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender) = 0;
    // Whether the entry is available for the selected entity.
    virtual bool Check(Data& data) const = 0;
};
