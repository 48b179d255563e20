#include "core/Production.h"

#include "core/IProduction.h"
#include "core/InformationCommon.h"

Production::Production(IProduction* production) : production(production) {}

const InformationCommon& Production::GetInformation() const
{
    return production->GetInformation();
}

void Production::CapabilityStart(AbilitiesMethod&, Contender&) {}

bool Production::Check(Data& data) const
{
    return production->GetInformation().Check(data);
}
