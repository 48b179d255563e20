#include "core/Ability.h"

#include "control/UI.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/StatisticCommon.h"
#include "magic/AbilitiesMethod.h"
#include "units/ImprovementMethod.h"

// A caster may use the ability once the side researched it (when it must be researched); a
// building offers the research while it is neither running nor done and its requirements hold.
bool Ability::Check(Data& data) const
{
    if (data.wizard)
        return !requireUpgrade || data.contender->IsProduced(Name);
    return requireUpgrade && ImprovementMethod::Check(data, Name) && CapabilityCommon::Check(data);
}

void Ability::CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender)
{
    if (passive) {
        UI::Communique("Passive abilities cannot be casted", contender);
        return;
    }
    ArmyGroup* membership = contender.ArmyGroupMembership();
    if (!membership || !abilitiesMethod.WizardAvailability(*this, *membership))
        return;
    if (indicated)
        abilitiesMethod.OrderListen(false);
    else
        abilitiesMethod.WizardManaMax(*membership);
}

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

float Ability::AbilityRange(Data& data) const
{
    return data.statistic->attackRange;
}
