#pragma once

#include "engine/Vectors.h"

// What a path search needs to know of the unit or building being approached. With an enemy
// given, a blocked goal is still searched for; an enemy building's footprint is walkable
// during the search so the goal may lie inside it.
struct PathEnemy
{
    bool present = false;
    bool building = false;
    int gridSize = 0;  // footprint side in cells, for a building
    Vector3 position{}; // where the building stands

    static PathEnemy None() { return {}; }
    static PathEnemy Unit() { return {true, false, 0, Vector3{}}; }
    static PathEnemy Building(Vector3 position, int gridSize) { return {true, true, gridSize, position}; }
};
