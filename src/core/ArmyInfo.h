#pragma once

#include "engine/Vectors.h"

// One starting unit or building of a side, as a map lists it.
class ArmyInfo
{
public:
    // Maps are drawn for any pairing of races, so their entries leave the race to the side that
    // starts there; the bootstrap replaces this value with the side's race index.
    static constexpr int sideRace = -1;

    int id = 0;             // index into the race's `unit` or `building` array
    Vector3 position{0.0f}; // where it is created
    int raceId = sideRace;  // index of its race in the catalogue
};
