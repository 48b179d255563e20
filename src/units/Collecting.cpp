#include "units/Collecting.h"

#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/Info.h"
#include "core/Map.h"
#include "units/Fabrication.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/ResourceCommon.h"

namespace
{
constexpr const char* collectProcess = "CollectProcess";
constexpr int footprintBase = 3; // a resource of type t covers (3 - t) cells a side: 2 for a mine, 1 for a tree
}

void Collecting::Describe(engine::ClassBuilder<Collecting>& c)
{
    c.Name("Collecting").Field("level", &Collecting::level).Field("data", &Collecting::data);
}

int Collecting::ActualLevel() const
{
    return data->fabrication ? data->fabrication->ameliorationAmount + 1 : 1;
}

void Collecting::ResourceSet(Building& building)
{
    if (Info::map)
        Info::map->ResourceSet(*this, gameObject(), building.collecting);
}

void Collecting::CollectStart(ResourceCommon& bound)
{
    resource = bound;
    data->contender->ResourceCollectStatusChange(bound.Type(), ActualLevel(), 1);
    StartRoutine(collectProcess, CollectProcess(this));
}

// The building stops drawing and leaves the map's queue at once: lost during a physics step,
// it still exists until the frame ends, and must neither draw again from a resource another
// building has taken over nor be handed one.
void Collecting::CollectCancel()
{
    StopRoutine(collectProcess);
    if (Info::map)
        std::erase_if(Info::map->collectingQueue, [this](const engine::Ref<Data>& waiting) { return waiting == data; });
    if (!resource || resource->value <= 0)
        return;
    resource->CollectCancel();
    CollectRevoke();
}

bool Collecting::HaveResource() const
{
    return static_cast<bool>(resource);
}

GoldMine* Collecting::GetGoldMine() const
{
    return dynamic_cast<GoldMine*>(resource.Get());
}

engine::Routine Collecting::CollectProcess(Collecting* collecting)
{
    for (;;) {
        co_await engine::WaitSeconds{period};
        if (!collecting->resource)
            co_return;
        if (!collecting->data->contender->ResourcesCollect(*collecting->resource, collecting->level))
            break;
    }
    collecting->CollectUsedUp();
}

// The used-up resource stays marked occupied; it is no longer listed, so nothing finds it.
void Collecting::CollectUsedUp()
{
    ResourceCommon& used = *resource;
    Info::grid->GridSet(Extends::ToVector3(used.position), footprintBase - used.Type(), false);
    used.CollectEnd();
    CollectRevoke();
    resource = nullptr;
    ResourceSet(*data->GetBuilding());
}

void Collecting::CollectRevoke()
{
    resource->AIRemove(*data);
    data->contender->ResourceCollectStatusChange(resource->Type(), ActualLevel(), -1);
}
