/*
 * Answers yes-or-no questions about buildings, entities and sides by reading fields, and changes
 * nothing. Overloads that take an entity or a collider unwrap it and pass on to the Building or
 * Contender version, so each rule stands in one place.
 */
#include "core/Info.h"

#include "units/Creation.h"

#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/General.h"
#include "core/Race.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace
{
constexpr int collectingNothing = 0;
constexpr int collectingGold = 1;
constexpr int collectingWood = 2;
}

bool Info::IsGoldBuilding(const Building& building)
{
    return building.collecting == collectingGold;
}

bool Info::IsWoodBuilding(const Building& building)
{
    return building.collecting == collectingWood;
}

bool Info::IsNotCollectingBuilding(const Building& building)
{
    return building.collecting == collectingNothing;
}

// An upgraded main building still collects gold, so modernization is what tells the base form from
// it.
bool Info::IsMainBuilding(const Building& building)
{
    return IsGoldBuilding(building) && !building.modernization;
}

bool Info::IsUndead(const Race& race)
{
    return race.Name == "Undead";
}

// Call it for an entity that has a building, since the pointer is dereferenced at once.
bool Info::IsMainBuilding(const Data& data)
{
    return IsMainBuilding(*data.GetBuilding());
}

bool Info::IsBuildingProducing(const Data& data)
{
    return data.gameObject().Find(Creation::buildingFieldName) != nullptr;
}

// Reads the registry's general, which must be set before the first call.
bool Info::IsUnit(const engine::GameObject& object)
{
    return Extends::Contains(general->layerUnit, object.layer);
}

bool Info::SameContender(const Data& target, const Contender& contender)
{
    return target.contender->contenderId == contender.contenderId;
}

// Compares team numbers, so two different sides on one team match here but not in SameContender.
bool Info::SameTeam(const Data& target, const Contender& contender)
{
    return target.contender->team == contender.team;
}

bool Info::SameTeam(const Data& target, const Data& source)
{
    return SameTeam(target, *source.contender);
}

bool Info::SameTeam(const engine::Collider& collider, const Contender& contender)
{
    const Data* data = collider.gameObject().GetComponent<Data>();
    return data && SameTeam(*data, contender);
}
