#include "core/Info.h"

#include "core/Building.h"
#include "core/Race.h"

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

bool Info::IsMainBuilding(const Building& building)
{
    return IsGoldBuilding(building) && !building.modernization;
}

bool Info::IsUndead(const Race& race)
{
    return race.Name == "Undead";
}
