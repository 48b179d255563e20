#pragma once

#include "engine/Ref.h"

#include <vector>

class Data;
class StatisticCommon;

// One group of a side's current selection: members of one type.
class ArmyGroup
{
public:
    // A group holding the one entity, with that entity's type. Reads the entity's type, so it
    // is defined beside Data.
    ArmyGroup(int id, Data& data);

    int id;                               // groupId of the members' type
    std::vector<engine::Ref<Data>> group; // the members
    StatisticCommon* statistic;
};
