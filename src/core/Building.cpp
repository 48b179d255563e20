#include "core/Building.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "units/Collecting.h"
#include "units/Creation.h"
#include "units/Fabrication.h"
#include "units/Grid.h"

#include <algorithm>

const InformationCommon& Building::GetInformation() const
{
    return StatisticCommon::GetInformation();
}

void Building::CapabilityStart(AbilitiesMethod&, Contender&) {}

bool Building::Check(Data& data) const
{
    return StatisticCommon::Check(data);
}

void Building::Create(Contender& contender, Vector3 position)
{
    Creation::BuildingNew(*this, contender, position, false).BuildingStart();
}

// Whatever waits in the queue is refunded and cancelled: a cancelled research or hero order
// must not stay "in progress" for a side that can no longer finish it.
void Building::End(Data& data, Data*)
{
    Contender& contender = *data.contender;
    contender.ArmyBuildingDeselect(data);
    contender.TerrainReveal(data, -1);
    if (data.fabrication) {
        const std::vector<IProduction*> queue = data.fabrication->queue;
        for (IProduction* item : queue) {
            contender.resources.RePay(item->GetBuildingInfo());
            item->Cancel(data);
        }
    }
    if (!data.undetectable) {
        contender.FoodLimit(-foodProduction);
        const auto entry = std::find(contender.complited.begin(), contender.complited.end(), Name);
        if (entry != contender.complited.end())
            contender.complited.erase(entry);
        if (data.collecting)
            data.collecting->CollectCancel();
    }
    Info::grid->GridSet(data.Position(), gridSize, false);
    contender.BuildingLost(*this, data);
}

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
