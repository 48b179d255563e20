/*
 * Forwards each search to the grid and adds its time to static totals whether or not a path was
 * found, until Reset.
 */
#include "units/PathSearchCounter.h"

#include "units/Grid.h"

#include <chrono>

bool PathSearchCounter::PathFind(Grid& grid, Vector3 start, Vector3 meta, const PathEnemy& enemy)
{
    const auto begin = std::chrono::steady_clock::now();
    const bool found = grid.PathFind(start, meta, enemy);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ++calls;
    return found;
}

void PathSearchCounter::Reset()
{
    calls = 0;
    seconds = 0.0;
}
