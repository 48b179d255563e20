#pragma once

#include "core/ArmyInfo.h"
#include "engine/Vectors.h"

#include <vector>

// One side's start on a map.
class ContenderInfo
{
public:
    int id = 0;                     // side number; 0 is the user's side
    Vector3 position{0.0f};         // where the race's main building is created
    std::vector<ArmyInfo> building; // further buildings, created finished
    std::vector<ArmyInfo> unit;     // starting units
};
