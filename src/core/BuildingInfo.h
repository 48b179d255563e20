#pragma once

#include "core/Price.h"

// A cost together with the seconds it takes to build, train or research.
class BuildingInfo : public Price
{
public:
    BuildingInfo() = default;
    BuildingInfo(int gold, int wood, int food, float time);

    float time = 0.0f; // seconds
};
