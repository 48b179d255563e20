/*
 * Compares several records of the same match and returns the first disagreement as a sentence,
 * changing nothing. Check gathers the Data components of the scene once, tests each side's lists
 * and food against them, and then looks at each entity's membership and footprint. An empty string
 * means agreement all the way through, so each helper's result is passed on as soon as it is not
 * empty.
 */
#include "app/MatchInvariants.h"

#include "core/ArmyGroup.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/IProduction.h"
#include "core/Info.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "units/Fabrication.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <algorithm>

namespace
{
std::string SideName(const Contender& side) { return "side " + std::to_string(side.contenderId); }

// For messages only; an entity without a record goes by its object's name.
std::string EntityName(const Data& data)
{
    return data.statistic ? data.statistic->Name : data.gameObject().name;
}

// A reference tests false once its object is gone, and an empty one counts the same.
template <class T>
bool HoldsRemoved(const std::vector<engine::Ref<T>>& list)
{
    return std::any_of(list.begin(), list.end(), [](const engine::Ref<T>& entry) { return !entry; });
}

std::string RemovedEntries(const Contender& side)
{
    if (HoldsRemoved(side.armyUnit))
        return SideName(side) + ": armyUnit holds a removed entity";
    if (HoldsRemoved(side.armyBuilding))
        return SideName(side) + ": armyBuilding holds a removed entity";
    if (HoldsRemoved(side.army))
        return SideName(side) + ": the selection holds a removed unit";
    for (const ArmyGroup& group : side.group)
        if (HoldsRemoved(group.group))
            return SideName(side) + ": a selection group holds a removed entity";
    return {};
}

// Prices come from the Fabrication that holds the queue. Orders of 2 and 3 food give 5; an entity
// without a Fabrication gives 0, and empty places are skipped.
int QueuedFood(const Data& building)
{
    int food = 0;
    if (const Fabrication* fabrication = building.fabrication.Get())
        for (const IProduction* item : fabrication->queue)
            if (item)
                food += fabrication->PriceOf(*item).food;
    return food;
}

// Counted from the entities in the scene, not from the side's lists, which are checked on
// their own. Orders wait in the queues of buildings and of the undead corpse piles.
std::string FoodHeld(const Contender& side, const std::vector<Data*>& entities)
{
    int held = 0;
    for (const Data* entity : entities) {
        if (entity->contender != &side)
            continue;
        // Added before the entity's own state is looked at, since orders hold food even in an
        // entity that holds none itself.
        held += QueuedFood(*entity);
        // An entity under destruction no longer counts, even while it is still in the scene.
        if (entity->foodInUse && !entity->destruction && entity->statistic)
            held += entity->statistic->buildingInfo.food;
    }
    // The match must be exact in both directions. Units holding 7 and orders holding 3 need a
    // stored 10; both 9 and 11 are reported.
    if (held == side.resources.food)
        return {};
    return SideName(side) + ": food in use is " + std::to_string(side.resources.food) + ", but its units and queued orders hold " + std::to_string(held);
}

// A number rather than yes or no, so that an entity entered twice shows up as 2.
int Count(const std::vector<engine::Ref<Data>>& list, const Data& data)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&data](const engine::Ref<Data>& entry) { return entry == &data; }));
}

// A living entity of a side is once in its side's list of its kind and in no other list.
std::string Membership(const Data& data, const std::vector<const Contender*>& sides)
{
    // Both the record and the owner are read without a test here; Entities passes on only entities
    // that have them.
    const bool building = data.statistic->building;
    for (const Contender* side : sides) {
        const int own = Count(building ? side->armyBuilding : side->armyUnit, data);
        const int other = Count(building ? side->armyUnit : side->armyBuilding, data);
        // Once with the owner, not at all with anyone else. A unit of side 0 found in side 1's
        // armyUnit gives 1 where 0 is wanted, and is reported even if side 0 lists it correctly.
        const int wanted = side == data.contender.Get() ? 1 : 0;
        if (own != wanted || other != 0)
            return EntityName(data) + " of side " + std::to_string(data.contender->contenderId) + " is " + std::to_string(own) + " times in " + SideName(*side) +
                   "'s " + (building ? "armyBuilding" : "armyUnit") + " and " + std::to_string(other) + " times in its other list";
    }
    return {};
}

// The cells a building of `size` blocks from its position, as the walk grid is written.
std::string Footprint(const Data& data, const Grid& grid)
{
    // The cast holds only for a record whose `building` flag is set, which Entities tests before
    // calling.
    const int size = static_cast<const Building*>(data.statistic)->gridSize;
    int px = 0, pz = 0;
    Grid::GetIntAxis(data.Position(), px, pz);
    // The integer division sets how far the block reaches below the position. Size 4 gives 4 / 3 =
    // 1, so with px = 10 the cells run from 9 to 12; size 2 gives 0 and the cells 10 and 11.
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            if (!grid.GridCheck(px - size / 3 + i, pz - size / 3 + j))
                return EntityName(data) + " of side " + std::to_string(data.contender->contenderId) + ": cell (" + std::to_string(px - size / 3 + i) + ", " +
                       std::to_string(pz - size / 3 + j) + ") of its footprint is free on the walk grid";
    return {};
}

// Compares addresses, so only the shared record itself matches, not a copy with equal values.
// Without Info::general nothing counts as a pile.
bool IsCorpsePile(const Data& data) { return Info::general && data.statistic == &Info::general->corpseStructure; }

std::string Entities(const std::vector<Data*>& entities, const std::vector<const Contender*>& sides)
{
    for (const Data* data : entities) {
        // Ownerless entities belong in no list, and those under destruction may have left theirs
        // already. Corpse piles are passed over here, though FoodHeld still counts their queues.
        if (!data->contender || !data->statistic || data->destruction || IsCorpsePile(*data))
            continue;
        if (std::string fault = Membership(*data, sides); !fault.empty())
            return fault;
        if (data->statistic->building && Info::grid)
            if (std::string fault = Footprint(*data, *Info::grid); !fault.empty())
                return fault;
    }
    return {};
}
}

std::string MatchInvariants::Check(const engine::Scene& scene, const std::vector<const Contender*>& sides)
{
    // Each root adds to the same vector, which then serves all sides.
    std::vector<Data*> entities;
    for (const auto& root : scene.Roots())
        root->GetComponentsInChildren(entities);
    for (const Contender* side : sides) {
        if (std::string fault = RemovedEntries(*side); !fault.empty())
            return fault;
        if (std::string fault = FoodHeld(*side, entities); !fault.empty())
            return fault;
    }
    return Entities(entities, sides);
}
