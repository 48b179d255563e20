#include "core/Production.h"

#include "control/UI.h"
#include "core/ArmyGroup.h"
#include "core/Contender.h"
#include "core/IProduction.h"
#include "core/InformationCommon.h"
#include "magic/AbilitiesMethod.h"
#include "units/Fabrication.h"

Production::Production(IProduction* production) : production(production) {}

const InformationCommon& Production::GetInformation() const
{
    return production->GetInformation();
}

// Paid first, then queued on the least loaded building of the group shown. The computer
// queues through its own planner, so on its side a payment without a free queue stands.
void Production::CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender)
{
    const BuildingInfo price = production->GetBuildingInfo(contender);
    if (!contender.PurchaseAvailability(price))
        return;
    const ArmyGroup* membership = contender.ArmyGroupMembership();
    Fabrication* fabrication = membership ? abilitiesMethod.FabricationFree(membership->group, *production) : nullptr;
    if (fabrication) {
        fabrication->ProductionNew(*production);
        return;
    }
    if (!contender.player)
        return;
    UI::Communique("Queue is full", contender);
    contender.resources.RePay(price);
    contender.ResourcesUpdate();
}

bool Production::Check(Data& data) const
{
    return production->GetInformation().Check(data);
}
