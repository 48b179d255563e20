#include "core/MapLayout.h"
#include "units/Grid.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Path searches on the game's maps, as units ask for them: from one side's start to the other's,
// from corner to corner (the longest), a short walk, and a search that fails only after
// exploring every reachable cell.
namespace
{
enum class Search { across, corners, shortWalk, exhaustive };

// The free (or blocked) cell nearest to (x, z); ties go to the first in column order.
Vector3 CellNear(const BoolGrid& walkGrid, int x, int z, bool blocked)
{
    Vector3 best(-1.0f);
    int bestDistance = -1;
    for (int i = 0; i < walkGrid.Width(); ++i)
        for (int j = 0; j < walkGrid.Height(); ++j) {
            const int distance = (i - x) * (i - x) + (j - z) * (j - z);
            if (walkGrid.Get(i, j) == blocked && (bestDistance < 0 || distance < bestDistance)) {
                best = Vector3(i, 0, j);
                bestDistance = distance;
            }
        }
    return best;
}

std::string CellText(Vector3 cell)
{
    return std::to_string(static_cast<int>(cell.x)) + "," + std::to_string(static_cast<int>(cell.z));
}

void GridPathFind(benchmark::State& state, const std::string& map, Search search)
{
    MapLayout layout;
    std::vector<std::string> problems;
    if (!MapLayout::Load(MapLayout::FileOf(map, ROTSOIL_DATA_DIR), layout, problems)) {
        state.SkipWithError(problems.empty() ? "map not loaded" : problems.front().c_str());
        return;
    }
    const int width = layout.walkGrid.Width();
    const int height = layout.walkGrid.Height();
    Vector3 start = CellNear(layout.walkGrid, 0, 0, false);
    Vector3 meta = CellNear(layout.walkGrid, width - 1, height - 1, false);
    PathEnemy enemy = PathEnemy::None();
    if (search == Search::across) {
        if (layout.contenderInfo.size() < 2 || layout.contenderInfo[0].unit.empty() || layout.contenderInfo[1].unit.empty()) {
            state.SkipWithError("the map has no start units for two sides");
            return;
        }
        start = layout.contenderInfo[0].unit.front().position;
        meta = layout.contenderInfo[1].unit.front().position;
    }
    if (search == Search::shortWalk)
        meta = CellNear(layout.walkGrid, static_cast<int>(start.x) + 8, static_cast<int>(start.z) + 8, false);
    if (search == Search::exhaustive) {
        // An enemy unit standing on a blocked cell: the search runs out of cells.
        meta = CellNear(layout.walkGrid, width / 2, height / 2, true);
        enemy = PathEnemy::Unit();
    }

    Grid grid;
    grid.Beginning(layout.walkGrid);
    const bool found = grid.PathFind(start, meta, enemy);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.PathFind(start, meta, enemy));
    state.SetLabel(map + " " + CellText(start) + " to " + CellText(meta) + (found ? ", found" : ", none"));
}
}

BENCHMARK_CAPTURE(GridPathFind, AcrossWasteland, std::string("wasteland"), Search::across)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPathFind, CornersWasteland, std::string("wasteland"), Search::corners)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPathFind, ShortWasteland, std::string("wasteland"), Search::shortWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPathFind, ExhaustiveWasteland, std::string("wasteland"), Search::exhaustive)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPathFind, AcrossForest, std::string("forest"), Search::across)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPathFind, CornersForest, std::string("forest"), Search::corners)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPathFind, ShortForest, std::string("forest"), Search::shortWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPathFind, ExhaustiveForest, std::string("forest"), Search::exhaustive)->Unit(benchmark::kMicrosecond);
