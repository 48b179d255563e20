#include "core/Ability.h"

bool Ability::Check(Data& data) const
{
    return CapabilityCommon::Check(data);
}

void Ability::CapabilityStart(AbilitiesMethod&, Contender&) {}

void Ability::Begin(Data&) {}

void Ability::Cancel(Data&) {}

void Ability::Finish(Data&) {}

void Ability::Queue(Data&) {}

float Ability::AbilityRange(Data&) const
{
    return 0.0f;
}
