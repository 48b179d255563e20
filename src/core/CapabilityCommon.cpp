#include "core/CapabilityCommon.h"

const InformationCommon& CapabilityCommon::GetInformation() const
{
    return InformationCommon::GetInformation();
}

bool CapabilityCommon::Check(Data& data) const
{
    return InformationCommon::Check(data);
}

void CapabilityCommon::CapabilityStart(AbilitiesMethod&, Contender&) {}

IProduction* CapabilityCommon::EconomyNecessary(AI_Economy&)
{
    return nullptr;
}

bool CapabilityCommon::EconomyStart(IProduction& production, AI_Economy& economy)
{
    return EconomyStartStatic(production, economy);
}

bool CapabilityCommon::EconomyStartStatic(IProduction&, AI_Economy&)
{
    return false;
}
