#include "core/Ability.h"

#include "units/ImprovementMethod.h"

bool Ability::Check(Data& data) const
{
    return CapabilityCommon::Check(data);
}

void Ability::CapabilityStart(AbilitiesMethod&, Contender&) {}

void Ability::Begin(Data&) {}

// Researched in a building like an improvement, but only recorded as done: casters use it
// from then on.
void Ability::Cancel(Data& data)
{
    ImprovementMethod::Cancel(data, Name);
}

void Ability::Finish(Data& data)
{
    ImprovementMethod::Finish(data, *this, false);
}

void Ability::Queue(Data& data)
{
    ImprovementMethod::Queue(data, Name);
}

float Ability::AbilityRange(Data&) const
{
    return 0.0f;
}
