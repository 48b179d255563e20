/*
 * Keeps the binding between a resource and the building that draws from it, and passes a released
 * resource on to a waiting building. The virtual methods here do nothing or return 0; a derived
 * resource supplies its kind, reach and yield.
 */
#include "units/ResourceCommon.h"

#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/Info.h"
#include "core/Map.h"
#include "units/Collecting.h"

#include <glm/geometric.hpp>

void ResourceCommon::AIRemove(Data&) {}

void ResourceCommon::CollectAction(Price&, int) {}

void ResourceCommon::CollectEnd() {}

int ResourceCommon::Distance() const { return 0; }

int ResourceCommon::Type() const { return 0; }

void ResourceCommon::CollectStart(Contender& side)
{
    occupied = true;
    contender = side;
}

void ResourceCommon::CollectCancel()
{
    occupied = false;
    if (!Info::map)
        return;
    std::vector<engine::Ref<Data>>& queue = Info::map->collectingQueue;
    // Entries whose building is gone go first, because the loop below dereferences each one.
    std::erase_if(queue, [](const engine::Ref<Data>& waiting) { return !waiting; });
    // A release reaches as far as the building's reach itself (at most, not strictly below).
    auto taker = queue.end();
    // No break on a match: a later one overwrites an earlier one, so the last in the queue wins.
    for (auto waiting = queue.begin(); waiting != queue.end(); ++waiting) {
        const Data& data = **waiting;
        const bool sameKind = data.GetBuilding()->collecting == Type();
        if (sameKind && glm::distance(Extends::ToVector2(data.Position()), position) <= static_cast<float>(Distance()))
            taker = waiting;
    }
    if (taker == queue.end())
        return;
    // Refers to the building, not to its queue entry, so it stays usable after the erase.
    Data& data = **taker;
    CollectStart(*data.contender);
    queue.erase(taker);
    if (data.collecting)
        data.collecting->CollectStart(*this);
}
