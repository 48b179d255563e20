#include "units/Fabrication.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/IProduction.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/StatisticCommon.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "units/Grid.h"
#include "core/Sounds.h"

#include <algorithm>

namespace
{
constexpr float sideShift = 0.5f; // how far a new unit may stand off the middle of the side
constexpr const char* productionEnd = "ProductionEnd";
}

void Fabrication::Describe(engine::ClassBuilder<Fabrication>& c)
{
    c.Name("Fabrication");
    DescribeFabrication(c);
}

void Fabrication::ProductionNew(IProduction& item)
{
    queue.push_back(&item);
    item.Queue(*data);
    data->contender->CapabilityUpdate();
    if (!loop) {
        loop = true;
        ProductionStart();
    }
}

// The time is the side's: a side's first hero is quicker to train than the list says.
void Fabrication::ProductionStart()
{
    if (queue.empty()) {
        loop = false;
        production = nullptr;
        return;
    }
    production = queue.front();
    production->Begin(*data);
    productionStart = engine::Time::time();
    Invoke(productionEnd, PriceOf(*production).time);
}

bool Fabrication::Availability() const
{
    return true;
}

void Fabrication::Beginning() {}

int Fabrication::Load() const
{
    return static_cast<int>(queue.size());
}

// Sides are tried back, forward, right, left, one unit beyond the building's size, as seen from
// the side's corner: a side starting in the map's upper half turns them round, so that the two
// sides of a point-symmetric map put their units and corpse piles on mirrored sides. A side is
// free when no cell its point touches is blocked. The unit is then shifted along the side by up
// to half a unit. With other buildings on all four sides, the same four points a unit farther
// out are tried, and so on: a unit put inside its building could never walk out of it.
Vector3 Fabrication::Position()
{
    const Vector3 p = data->Position();
    const float facing = Facing();
    const std::size_t count = Info::direction.size();
    const float farthest = static_cast<float>(std::max(Grid::width, Grid::height));
    for (float reach = data->statistic->size + 1.0f; reach <= farthest; reach += 1.0f)
        for (std::size_t k = 0; k < count; ++k) {
            const Vector3 point = p + facing * reach * Info::direction[k];
            if (!Info::grid->TouchesBlocked(point))
                return point - engine::Random::Range(-sideShift, sideShift) * facing * Info::direction[(k + 2) % count];
        }
    return p;
}

float Fabrication::Facing() const
{
    const Contender* side = data->contender.Get();
    return side && Info::map && Info::map->InUpperHalf(side->positionStart) ? -1.0f : 1.0f;
}

bool Fabrication::VisibleBar() const
{
    return true;
}

// The finished item leaves the queue before its completion runs: a modernisation completing
// here hands the rest of the queue to the new building, and a building it removed makes
// nothing more.
void Fabrication::ProductionEnd()
{
    if (queue.empty() || data->destruction)
        return;
    IProduction* finished = queue.front();
    queue.erase(queue.begin());
    finished->Finish(*data);
    Sounds::At(Sounds::unitTrained, data->Position());
    if (data->destruction)
        return;
    data->contender->CapabilityUpdateIfVisible(*data);
    ProductionStart();
}

void Fabrication::ProductionCancel(int id)
{
    if (id < 0 || id >= Load())
        return;
    const auto slot = queue.begin() + id;
    IProduction* item = *slot;
    Contender& contender = *data->contender;
    contender.resources.RePay(PriceOf(*item));
    contender.ResourcesUpdate();
    queue.erase(slot);
    item->Cancel(*data);
    contender.CapabilityUpdate();
    if (id == 0) {
        CancelInvoke(productionEnd);
        ProductionStart();
    }
}

void Fabrication::ProductionBegin()
{
    loop = true;
    ProductionStart();
}

// The head item starts over with its full build time.
void Fabrication::ProductionContinue(Data& dataOld)
{
    Fabrication& old = *dataOld.fabrication;
    queue = std::move(old.queue);
    old.queue.clear();
    ameliorationAmount = old.ameliorationAmount;
    loop = true;
    ProductionStart();
}

// The orders stay listed: the computer's planner reads them when it hears of the loss.
void Fabrication::ProductionRefund()
{
    CancelInvoke(productionEnd);
    loop = false;
    Contender& contender = *data->contender;
    for (IProduction* item : queue) {
        contender.resources.RePay(PriceOf(*item));
        item->Cancel(*data);
    }
}

// Only a hero's price differs by side, and only while the side has no hero yet; a hero order
// is the side's only one until it ends, so the price at a refund is the price that was paid.
BuildingInfo Fabrication::PriceOf(const IProduction& item) const
{
    return item.GetBuildingInfo(*data->contender);
}
