#include "core/Building.h"

const InformationCommon& Building::GetInformation() const
{
    return StatisticCommon::GetInformation();
}

void Building::CapabilityStart(AbilitiesMethod&, Contender&) {}

bool Building::Check(Data& data) const
{
    return StatisticCommon::Check(data);
}

void Building::Create(Contender&, Vector3) {}

void Building::End(Data&, Data*) {}

float Building::SizeMultiplier() const
{
    return 0.8f;
}

IProduction* Building::EconomyNecessary(AI_Economy&)
{
    return nullptr;
}

bool Building::EconomyStart(IProduction&, AI_Economy&)
{
    return false;
}

void Building::Begin(Data&) {}

void Building::Cancel(Data&) {}

void Building::Finish(Data&) {}
