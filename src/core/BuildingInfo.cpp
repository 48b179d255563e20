/*
 * Builds a timed cost; food is assigned separately after Price takes gold and wood.
 */
#include "core/BuildingInfo.h"

BuildingInfo::BuildingInfo(int gold, int wood, int food, float time) : Price(gold, wood), time(time)
{
    this->food = food;
}
