#pragma once

#include "engine/Vectors.h"
#include "units/PathEnemy.h"

class Grid;

// Path searches made by fighters closing in on a target, counted with the wall time they
// take: a fight re-plans twenty times a second per approaching unit, and benchmarks report
// how much of a fight goes into searching.
class PathSearchCounter
{
public:
    PathSearchCounter() = delete;

    static bool PathFind(Grid& grid, Vector3 start, Vector3 meta, const PathEnemy& enemy);
    static void Reset();

    inline static long calls = 0;
    inline static double seconds = 0.0;
};
