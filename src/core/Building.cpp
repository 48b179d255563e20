#include "core/Building.h"

#include "ai/AI_Economy.h"
#include "core/CapabilityCommon.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "magic/AbilitiesMethod.h"
#include "units/Collecting.h"
#include "units/Creation.h"
#include "units/Fabrication.h"
#include "units/Grid.h"
#include "units/Modernize.h"

#include <algorithm>

const InformationCommon& Building::GetInformation() const
{
    return StatisticCommon::GetInformation();
}

void Building::CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender)
{
    contender.construction = this;
    abilitiesMethod.ConstructionAvailability();
}

// A modernisation can be queued only once on a building.
bool Building::Check(Data& data) const
{
    if (data.fabrication) {
        const std::vector<IProduction*>& queue = data.fabrication->queue;
        if (std::find(queue.begin(), queue.end(), static_cast<const IProduction*>(this)) != queue.end())
            return false;
    }
    return StatisticCommon::Check(data);
}

void Building::Create(Contender& contender, Vector3 position)
{
    Creation::BuildingNew(*this, contender, position, false).BuildingStart();
}

// Whatever waits in the queue is refunded and cancelled: a cancelled research or hero order
// must not stay "in progress" for a side that can no longer finish it.
void Building::End(Data& data, Data* source)
{
    Contender& contender = *data.contender;
    contender.ArmyBuildingDeselect(data);
    contender.TerrainReveal(data, -1);
    StatisticCommon::End(data, source);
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

IProduction* Building::EconomyNecessary(AI_Economy& economy)
{
    return modernization ? economy.ModernizationNecessary(*this) : nullptr;
}

bool Building::EconomyStart(IProduction& production, AI_Economy& economy)
{
    return modernization ? CapabilityCommon::EconomyStartStatic(production, economy) : economy.BuildingProduction(*this);
}

// Queued on a building, a building definition is a modernisation of that building.
void Building::Begin(Data& data)
{
    Creation::BuildingFieldNew(data, *this, true);
}

// A building may hold two different modernisations, but only the one in progress has a field:
// cancelling the one that waits behind it must leave that field alone.
void Building::Cancel(Data& data)
{
    if (!data.fabrication || data.fabrication->production != this)
        return;
    if (Modernize* modernize = Modernize::Of(data))
        modernize->Cancel(data);
}

void Building::Finish(Data& data)
{
    if (Modernize* modernize = Modernize::Of(data))
        modernize->Finish(data, *this);
}
