/*
 * Supplies defaults for command records: starting one does nothing, it needs nothing else first,
 * and its planning goes to the economy.
 */
#include "core/CapabilityCommon.h"

#include "ai/AI_Economy.h"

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
    return economy.CapabilityStart(production);
}

// Static so that Building, which does not derive from this class, can use it for modernisations.
bool CapabilityCommon::EconomyStartStatic(IProduction& production, AI_Economy& economy)
{
    return economy.ModernizationStart(production);
}
