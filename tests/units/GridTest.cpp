/*
 * Checks grid pathfinding and its helpers on small hand-made grids, then compares the search with
 * a plain reimplementation on random grids and on real map layouts. A Grid works on a BoolGrid
 * handed to it through Beginning and writes back into it, so the tests change the BoolGrid
 * directly and look at the effect through the Grid, or the other way round. PathFind fills the
 * waypoint list, ordered from the first stop to the last and without the start cell, and returns
 * whether a way exists. The reimplementation borrows Index, GridSet and SkrotMozliwosc from Grid,
 * which is why these have tests of their own.
 */
#include "units/Grid.h"

#include "core/MapLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Cells = std::vector<std::pair<int, int>>;

// Rows drawn as text: row z = k is the k-th string, '#' blocked.
BoolGrid GridFromRows(const std::vector<std::string>& rows)
{
    // The longest string sets the width. Cells past the end of a shorter row are not written and
    // keep the free state of a new BoolGrid.
    std::size_t width = 0;
    for (const std::string& row : rows)
        width = std::max(width, row.size());
    BoolGrid grid(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t z = 0; z < rows.size(); ++z)
        for (std::size_t x = 0; x < rows[z].size(); ++x)
            grid.Set(static_cast<int>(x), static_cast<int>(z), rows[z][x] == '#');
    return grid;
}

BoolGrid WallGrid() // 10 x 10, cells (4, 0) to (4, 7) blocked
{
    // Rows 8 and 9 of column 4 stay free, so a way from one side to the other has to go round the
    // high-z end of the wall.
    BoolGrid grid(10, 10);
    for (int z = 0; z <= 7; ++z)
        grid.Set(4, z, true);
    return grid;
}

// The y of a waypoint holds the grid's z. The cast truncates, which loses nothing as long as
// waypoints are whole cell coordinates.
Cells CellsOf(const std::vector<Vector2>& path)
{
    Cells cells;
    for (const Vector2 point : path)
        cells.emplace_back(static_cast<int>(point.x), static_cast<int>(point.y));
    return cells;
}

Vector3 At(float x, float z)
{
    return Vector3(x, 0.0f, z);
}

class GridTest : public ::testing::Test
{
protected:
    // The grid is moved into the member before Beginning sees it, because the Grid goes on reading
    // and writing that same object afterwards; binding it to the parameter would leave it with a
    // dead object on return. A test may call this again to change maps.
    void Attach(BoolGrid walkGrid)
    {
        map = std::move(walkGrid);
        grid.Beginning(map);
    }

    BoolGrid map;
    Grid grid;
};

TEST_F(GridTest, PathAroundAWallTurnsAtItsEnd)
{
    Attach(WallGrid());
    ASSERT_TRUE(grid.PathFind(At(1, 1), At(7, 2)));
    EXPECT_EQ(CellsOf(grid.path), (Cells{{3, 8}, {5, 8}, {7, 2}}));
}

TEST_F(GridTest, OpenGroundGivesTheGoalAsTheOnlyWaypoint)
{
    Attach(BoolGrid(20, 20));
    ASSERT_TRUE(grid.PathFind(At(3, 4), At(15, 11)));
    // A clear line from the goal to the start drops the cells between them, and the start itself
    // is no waypoint, so only (15, 11) remains.
    EXPECT_EQ(CellsOf(grid.path), (Cells{{15, 11}}));
}

TEST_F(GridTest, SearchLeavesTheWalkGridUntouched)
{
    Attach(WallGrid());
    // A copy, since the search has to mark visited cells and open the building's footprint
    // somewhere, and neither may show up in the shared walk grid.
    const BoolGrid before = map;
    ASSERT_TRUE(grid.PathFind(At(1, 1), At(7, 2), PathEnemy::Building(At(7, 2), 3)));
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            EXPECT_EQ(map.Get(x, z), before.Get(x, z)) << x << ", " << z;
}

TEST_F(GridTest, StartAndGoalInOneCell)
{
    Attach(GridFromRows({".....", ".....", "..#..", ".....", "....."}));
    // Both points round to cell (1, 3). The result is that one cell and not an empty path, so the
    // unit still gets a waypoint.
    ASSERT_TRUE(grid.PathFind(At(1.2f, 3.4f), At(0.9f, 3.1f)));
    EXPECT_EQ(CellsOf(grid.path), (Cells{{1, 3}}));

    // A unit standing inside a footprint: refused without an enemy, an empty path with one.
    EXPECT_FALSE(grid.PathFind(At(2, 2), At(2, 2)));
    // The refused call must not clear the waypoints of the call before it.
    EXPECT_EQ(CellsOf(grid.path), (Cells{{1, 3}}));
    ASSERT_TRUE(grid.PathFind(At(2, 2), At(2, 2), PathEnemy::Unit()));
    EXPECT_TRUE(grid.path.empty());
}

TEST_F(GridTest, StartAndGoalAreRoundedHalvesToEven)
{
    Attach(BoolGrid(20, 20));
    struct Case
    {
        float goalX;
        int cellX;
    };
    // PathFind rounds to the nearest cell and sends a half to the even neighbour: 4.5 gives 4, 5.5
    // gives 6 and -0.5 gives 0, which is still inside. GridSet and GridCheck truncate instead, so
    // the same position can mean different cells to them.
    for (const Case& c : {Case{4.5f, 4}, Case{5.5f, 6}, Case{4.49f, 4}, Case{5.51f, 6}, Case{-0.5f, 0}}) {
        ASSERT_TRUE(grid.PathFind(At(10, 10.5f), At(c.goalX, 2.5f))) << c.goalX;
        EXPECT_EQ(CellsOf(grid.path), (Cells{{c.cellX, 2}})) << c.goalX;
    }
    // The start rounds too: from 10.5 (cell 10) the goal's own cell 10 leaves one waypoint.
    ASSERT_TRUE(grid.PathFind(At(10.5f, 7.5f), At(10.4f, 8.4f)));
    EXPECT_EQ(CellsOf(grid.path), (Cells{{10, 8}}));
}

TEST_F(GridTest, FailuresLeaveThePathAsItWas)
{
    // The ring leaves cell (2, 2) free but unreachable, which separates a goal that is blocked
    // from one that is merely cut off.
    Attach(GridFromRows({".....", ".###.", ".#.#.", ".###.", "....."}));
    ASSERT_TRUE(grid.PathFind(At(0, 0), At(4, 4)));
    const Cells previous = CellsOf(grid.path);

    // -0.6 rounds to column -1 and is refused, whereas -0.5 would round to column 0.
    EXPECT_FALSE(grid.PathFind(At(0, 0), At(-0.6f, 2))) << "goal left of the grid";
    EXPECT_FALSE(grid.PathFind(At(0, 0), At(5, 2))) << "goal right of the grid";
    EXPECT_FALSE(grid.PathFind(At(0, 0), At(2, 4.6f))) << "goal above the grid";
    EXPECT_FALSE(grid.PathFind(At(0, 0), At(1, 1))) << "goal blocked";
    EXPECT_FALSE(grid.PathFind(At(0, 0), At(2, 2), PathEnemy::Unit())) << "enemy walled in";
    EXPECT_FALSE(grid.PathFind(At(0, 0), At(2, 2))) << "goal walled in";
    // A start outside is accepted only if one of its four neighbours lies in the grid. From (-2,
    // 0) the nearest is (-1, 0), still outside; from (-1, -1) both (0, -1) and (-1, 0) are outside
    // as well.
    EXPECT_FALSE(grid.PathFind(At(-2, 0), At(4, 4))) << "start two cells outside the grid";
    EXPECT_FALSE(grid.PathFind(At(-1, -1), At(4, 4))) << "start beside a corner, no cell inside next to it";
    EXPECT_EQ(CellsOf(grid.path), previous);
}

TEST_F(GridTest, BlockedStartIsLeftWithoutTest)
{
    // A unit inside a footprint walks out; no line leads back into its blocked cell, so the
    // cell next to it is dropped from the waypoints.
    Attach(GridFromRows({".....", ".....", "..#..", ".....", "....."}));
    ASSERT_TRUE(grid.PathFind(At(2, 2), At(2, 4.4f)));
    // The cells found are (2, 2), (2, 3), (2, 4). The goal sees (2, 3) but not the blocked start,
    // so (2, 4) is kept; (2, 3) sees no start either and falls out.
    EXPECT_EQ(CellsOf(grid.path), (Cells{{2, 4}}));
    // Walled in by its own block, the start has no neighbour to enter.
    Attach(GridFromRows({".....", ".###.", ".###.", ".###.", "....."}));
    EXPECT_FALSE(grid.PathFind(At(2, 2), At(2, 4)));
}

// An enemy unit at a building's corner stands in a blocked cell: the approach leads to it
// round the building, its last waypoint the enemy's cell.
TEST_F(GridTest, AnEnemyUnitInABlockedCellIsApproached)
{
    Attach(GridFromRows({".........", ".........", "..###....", "..###....", "..###....", ".........", "........."}));
    ASSERT_TRUE(grid.PathFind(At(0, 0), At(4.2f, 4.2f), PathEnemy::Unit()));
    const Cells path = CellsOf(grid.path);
    ASSERT_FALSE(path.empty());
    // The enemy's blocked cell can be a waypoint because the line test does not look at the cell
    // it sets out from, and waypoints are joined from the goal backwards.
    EXPECT_EQ(path.back(), (std::pair{4, 4}));
    // The last waypoint is left out of the check, as it is the enemy's own blocked cell. The bound
    // is written k + 1 < size to avoid subtracting from an unsigned size.
    for (std::size_t k = 0; k + 1 < path.size(); ++k)
        EXPECT_FALSE(map.Get(path[k].first, path[k].second)) << path[k].first << ", " << path[k].second;
    EXPECT_FALSE(grid.PathFind(At(0, 0), At(4.2f, 4.2f))) << "without an enemy the blocked goal is refused";
}

// Pushed off the grid by a crowd, a unit walks back from where it stands; no line leads
// through its outside cell, so the first waypoint is one from which the way on is clear.
TEST_F(GridTest, StartJustOutsideTheGridWalksBackIn)
{
    Attach(WallGrid());
    const BoolGrid before = map;
    struct Case
    {
        Vector3 start;
        Cells path;
    };
    // The starts lie one cell beyond the left, right, low-z and high-z edges, so each side is
    // entered once: -0.6 rounds to column -1 and 10.4 to column 10, the first one past a width of
    // 10.
    const Case cases[] = {{At(-0.6f, 1), Cells{{3, 8}, {5, 8}, {7, 2}}},
                          {At(10.4f, 9), Cells{{7, 2}}},
                          {At(6, -1), Cells{{7, 2}}},
                          {At(2, 10), Cells{{4, 9}, {7, 2}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.start.x, c.start.z}));
        ASSERT_TRUE(grid.PathFind(c.start, At(7, 2)));
        EXPECT_EQ(CellsOf(grid.path), c.path);
    }
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            EXPECT_EQ(map.Get(x, z), before.Get(x, z)) << x << ", " << z;
    // The next search sees no mark left behind by the outside start.
    ASSERT_TRUE(grid.PathFind(At(1, 1), At(7, 2)));
    EXPECT_EQ(CellsOf(grid.path), (Cells{{3, 8}, {5, 8}, {7, 2}}));
}

TEST_F(GridTest, EnemyBuildingFootprintIsWalkableButWaypointsStopAtItsEdge)
{
    Attach(BoolGrid(12, 12));
    grid.GridSet(At(5.5f, 5.5f), 3, true); // cells 4..6 on both axes

    ASSERT_TRUE(grid.PathFind(At(1, 5), At(5, 5), PathEnemy::Building(At(5.5f, 5.5f), 3)));
    // The search runs through the opened footprint to (5, 5), but lines are tested on the real
    // grid, where the footprint is still blocked. From (5, 5) no line gets past (4, 5), so the
    // goal is dropped; from (4, 5) the cells (3, 5), (2, 5) and (1, 5) are free, so (4, 5) becomes
    // the waypoint.
    EXPECT_EQ(CellsOf(grid.path), (Cells{{4, 5}}));
    // Without the footprint cleared, the blocked goal cannot be reached.
    EXPECT_FALSE(grid.PathFind(At(1, 5), At(5, 5), PathEnemy::Unit()));
    EXPECT_FALSE(grid.PathFind(At(1, 5), At(5, 5)));
}

// Index picks where a new cost enters the open list. The answer is not always the sorted place: 6
// into {1, 5, 9} gives 1, ahead of the 5. Since this order decides which cell is expanded next, a
// tidier bisection would change the paths, and these exact results have to stay.
TEST(GridIndexTest, BisectionOverNeighbours)
{
    struct Case
    {
        std::vector<float> list;
        float value;
        int index;
    };
    const Case cases[] = {
        {{}, 3, 0},
        {{5}, 1, 0},
        {{5}, 9, 0},
        {{1, 2}, 0, 1},
        {{1, 2}, 9, 1},
        {{1, 5, 9}, 6, 1},
        {{1, 2, 3, 4, 5}, 0, 0},
        {{1, 2, 3, 4, 5}, 4.5f, 3}, // the entry at 3 is never compared: 4.5 goes before 4
        {{1, 2, 3, 4, 5}, 10, 4},   // never behind the last entry
        {{1, 2, 2, 2, 3}, 2, 2},    // equal neighbours move nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grid::Index(c.list, c.value), c.index) << "list of " << c.list.size() << ", value " << c.value;
}

TEST(GridFootprintTest, SquareAroundThePositionsCell)
{
    // Lowest and highest offset from the position's cell, entry size - 1 for each size. The square
    // is not centred for every size: 4 spans -1 to 2, and 5 spans -1 to 3.
    const std::pair<int, int> offsets[] = {{0, 0}, {0, 1}, {-1, 1}, {-1, 2}, {-1, 3}, {-2, 3}};
    for (int size = 1; size <= 6; ++size) {
        BoolGrid walkGrid(20, 20);
        Grid grid;
        grid.Beginning(walkGrid);
        // 10.9 is truncated to cell 10, not rounded to 11, so the expected square is built around
        // (10, 7).
        grid.GridSet(At(10.9f, 7.2f), size, true);
        const auto [low, high] = offsets[size - 1];
        for (int x = 0; x < 20; ++x)
            for (int z = 0; z < 20; ++z) {
                const bool inside = x >= 10 + low && x <= 10 + high && z >= 7 + low && z <= 7 + high;
                EXPECT_EQ(walkGrid.Get(x, z), inside) << "size " << size << " cell " << x << ", " << z;
            }
        // Clearing with the same position and size must cover exactly the cells that were set; one
        // left over would make the size check report it.
        grid.GridSet(At(10.9f, 7.2f), size, false);
        EXPECT_FALSE(grid.GridCheckSize(At(10.9f, 7.2f), size)) << size;
    }
}

TEST(GridFootprintTest, CheckSizeFindsAnyBlockedOrOutsideCell)
{
    BoolGrid walkGrid(8, 8);
    Grid grid;
    grid.Beginning(walkGrid);
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z) {
            // One blocked cell at a time, taken back at the end of the step, so each result
            // depends on that cell alone.
            walkGrid.Set(x, z, true);
            const bool inside = x >= 3 && x <= 5 && z >= 2 && z <= 4; // size 3 around (4, 3)
            EXPECT_EQ(grid.GridCheckSize(At(4.5f, 3.5f), 3), inside) << x << ", " << z;
            walkGrid.Set(x, z, false);
        }
    EXPECT_TRUE(grid.GridCheckSize(At(0.5f, 3.5f), 3)) << "reaches x = -1";
    EXPECT_TRUE(grid.GridCheckSize(At(6.5f, 6.5f), 4)) << "reaches x = 8";
    // Size 2 at cell 6 covers 6 and 7, the last column and row of the grid, so it just fits.
    EXPECT_FALSE(grid.GridCheckSize(At(6.5f, 6.5f), 2));
}

TEST(GridFootprintTest, SetWritesOnlyTheCellsInsideTheGrid)
{
    BoolGrid walkGrid(4, 4);
    Grid grid;
    grid.Beginning(walkGrid);
    // The square spans x -1 to 1 and z 2 to 4. What falls outside the 4 x 4 grid is skipped,
    // leaving two columns by two rows.
    grid.GridSet(At(0, 3), 3, true);
    int blocked = 0;
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            blocked += walkGrid.Get(x, z) ? 1 : 0;
    EXPECT_EQ(blocked, 4); // (0..1, 2..3)
    EXPECT_TRUE(walkGrid.Get(1, 2));

    // Stepping through the whole square would take 10^12 writes, so the range has to be cut down
    // to the grid before the loop and not cell by cell inside it.
    grid.GridSet(At(2, 2), 1000000, true); // covers the grid many times over, written once
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            EXPECT_TRUE(walkGrid.Get(x, z)) << x << ", " << z;
}

TEST(GridRangeTest, OutsideTheGridCountsAsBlocked)
{
    BoolGrid walkGrid(10, 6);
    walkGrid.Set(3, 2, true);
    Grid grid;
    grid.Beginning(walkGrid);
    // The dimensions are static, shared by every Grid object and set by Beginning, so the range
    // checks below need no object but do need an earlier Beginning. The sides differ so that
    // swapped axes would show.
    EXPECT_EQ(Grid::width, 10);
    EXPECT_EQ(Grid::height, 6);

    EXPECT_FALSE(Grid::IsOutOfRange(0, 0));
    EXPECT_FALSE(Grid::IsOutOfRange(9, 5));
    EXPECT_TRUE(Grid::IsOutOfRange(10, 5));
    EXPECT_TRUE(Grid::IsOutOfRange(9, 6));
    EXPECT_TRUE(Grid::IsOutOfRange(-1, 0));
    EXPECT_TRUE(Grid::IsOutOfRange(0, -1));
    EXPECT_TRUE(Grid::IsOutOfRangeX(10));
    EXPECT_FALSE(Grid::IsOutOfRangeX(5));
    EXPECT_TRUE(Grid::IsOutOfRangeZ(6));
    EXPECT_FALSE(Grid::IsOutOfRangeZ(5));
    // Conversions truncate toward zero: -0.5 is still cell 0, 9.99 cell 9.
    EXPECT_FALSE(Grid::IsOutOfRange(Vector2(-0.5f, 5.99f)));
    EXPECT_TRUE(Grid::IsOutOfRange(Vector2(-1.0f, 0.0f)));
    EXPECT_FALSE(Grid::IsOutOfRange(At(9.99f, -0.9f)));
    EXPECT_TRUE(Grid::IsOutOfRange(At(10.0f, 0.0f)));

    int x = 0;
    int z = 0;
    // Truncation goes toward zero on the negative side too: -2.7 becomes -2, where rounding down
    // would give -3.
    Grid::GetIntAxis(At(-2.7f, 3.9f), x, z);
    EXPECT_EQ(std::pair(x, z), std::pair(-2, 3));

    EXPECT_TRUE(grid.GridCheck(3, 2));
    EXPECT_TRUE(grid.GridCheck(At(3.9f, 2.9f)));
    EXPECT_FALSE(grid.GridCheck(At(2.9f, 2.9f)));
    EXPECT_TRUE(grid.GridCheck(-1, 0));
    EXPECT_TRUE(grid.GridCheck(At(0.0f, 6.0f)));
}

TEST(GridNearPointTest, FirstFreeCellTowardPlusX)
{
    Grid grid;
    BoolGrid walkGrid = GridFromRows({"......", ".###..", "......", "######"});
    grid.Beginning(walkGrid);
    // The result is a cell, not the point passed in: (0.7, 1.2) comes back as (0, 1).
    EXPECT_EQ(grid.GridNearPoint(Vector2(0.7f, 1.2f)), Vector2(0, 1)) << "own cell free";
    EXPECT_EQ(grid.GridNearPoint(Vector2(1.5f, 1.5f)), Vector2(4, 1)) << "past the mine";
    EXPECT_EQ(grid.GridNearPoint(Vector2(3.0f, 1.0f)), Vector2(4, 1));
    // Nothing free up to the edge, or a row outside: the point's own cell.
    EXPECT_EQ(grid.GridNearPoint(Vector2(2.5f, 3.5f)), Vector2(2, 3));
    EXPECT_EQ(grid.GridNearPoint(Vector2(2.5f, 7.0f)), Vector2(2, 7));
    // The walk may begin outside: columns -3 to -1 count as blocked and are passed over until
    // column 0 is free.
    EXPECT_EQ(grid.GridNearPoint(Vector2(-3.0f, 2.0f)), Vector2(0, 2)) << "from left of the grid";
    // Toward -x: the mirror of the search, for an attacker on the other side of the target.
    EXPECT_EQ(grid.GridNearPoint(Vector2(3.5f, 1.5f), -1), Vector2(0, 1)) << "past the mine";
    EXPECT_EQ(grid.GridNearPoint(Vector2(2.5f, 3.5f), -1), Vector2(2, 3)) << "nothing free: own cell";
    EXPECT_EQ(grid.GridNearPoint(Vector2(9.0f, 2.0f), -1), Vector2(5, 2)) << "from right of the grid";
}

// A cell (x, z) holds what stands within half a unit of (x, z); a point on a border touches both
// cells, so a point and its mirror image meet mirrored cells.
TEST(GridTouchesBlockedTest, PointOnABorderTouchesBothCells)
{
    Grid grid;
    BoolGrid walkGrid = GridFromRows({"......", "..#...", "......"});
    grid.Beginning(walkGrid);
    // 2.5 lies between columns 2 and 3 and tests both, so the blocked (2, 1) is found; 2.6 belongs
    // to column 3 alone. The corner (3.5, 1.5) tests four cells, all free. At x = -0.5 the outside
    // column -1 is touched, and outside counts as blocked.
    const struct { Vector3 point; bool blocked; const char* what; } cases[] = {
        {At(2.0f, 1.0f), true, "on the cell"},
        {At(2.4f, 0.6f), true, "inside its half unit"},
        {At(2.5f, 1.0f), true, "on its +x border"},
        {At(1.5f, 1.0f), true, "on its -x border"},
        {At(2.0f, 1.5f), true, "on its +z border"},
        {At(2.6f, 1.0f), false, "beyond the +x border"},
        {At(1.4f, 1.0f), false, "beyond the -x border"},
        {At(3.5f, 1.5f), false, "a corner of free cells"},
        {At(-0.5f, 1.0f), true, "touching the outside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.TouchesBlocked(c.point), c.blocked) << c.what;
}

TEST(GridLineTest, StraightRunThenTurn)
{
    // From (0, 0) to (3, 1) the walk steps on (1, 0), (2, 0), (3, 0), (3, 1) and also needs
    // (1, 1) and (2, 1), beside the straight run before the turn.
    struct Case
    {
        int x;
        int z;
        bool clear;
    };
    // Blocking (0, 0), where the line begins, leaves it clear, while blocking its end (3, 1) does
    // not. The path search relies on this difference: a line may leave an enemy's blocked cell,
    // but none may end in a blocked start.
    const Case cases[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {3, 1, false}, {1, 1, false},
                          {2, 1, false}, {0, 1, true},  {0, 0, true},  {4, 0, true},  {3, 2, true}};
    for (const Case& c : cases) {
        BoolGrid walkGrid(6, 6);
        walkGrid.Set(c.x, c.z, true);
        Grid grid;
        grid.Beginning(walkGrid);
        EXPECT_EQ(grid.SkrotMozliwosc(Vector2(0, 0), Vector2(3, 1)), c.clear) << "blocked " << c.x << ", " << c.z;
    }
}

TEST(GridLineTest, DiagonalChecksTheCellsBesideTheStairs)
{
    // From (0, 0) to (3, 3) the walk steps on (1, 0), (1, 1), (2, 1), (2, 2), (3, 2), (3, 3);
    // (1, 2) beside the repeated x step and the probe (2, 3) must be free too.
    struct Case
    {
        int x;
        int z;
        bool clear;
    };
    // Only one side of the stairs is looked at: (1, 2) must be free, while its mirror image (2, 1)
    // is on the walk itself and (2, 0) and (3, 1) may be blocked.
    const Case cases[] = {{1, 0, false}, {1, 1, false}, {2, 1, false}, {2, 2, false}, {3, 2, false}, {3, 3, false},
                          {1, 2, false}, {2, 3, false}, {0, 1, true},  {2, 0, true},  {3, 1, true},  {0, 0, true}};
    for (const Case& c : cases) {
        BoolGrid walkGrid(6, 6);
        walkGrid.Set(c.x, c.z, true);
        Grid grid;
        grid.Beginning(walkGrid);
        EXPECT_EQ(grid.SkrotMozliwosc(Vector2(0, 0), Vector2(3, 3)), c.clear) << "blocked " << c.x << ", " << c.z;
    }
}

TEST(GridLineTest, UnitSteps)
{
    // No Beginning is needed, as the step depends on the arguments alone. The third one picks the
    // component, 2 for x and 0 for y, and only the sign of the difference counts: 3 to 5 gives 1,
    // not 2.
    Grid grid;
    EXPECT_EQ(grid.KierunekZwracanie(3, 3, 2), Vector2(0, 0));
    EXPECT_EQ(grid.KierunekZwracanie(3, 5, 2), Vector2(1, 0));
    EXPECT_EQ(grid.KierunekZwracanie(3, 1, 2), Vector2(-1, 0));
    EXPECT_EQ(grid.KierunekZwracanie(3, 5, 0), Vector2(0, 1));
    EXPECT_EQ(grid.KierunekZwracanie(3, 1, 0), Vector2(0, -1));
}

// The search written the plain way, with ordinary lists: the kept buffers of Grid must give
// the same waypoints on any grid.
bool PlainPathFind(Grid& grid, const BoolGrid& map, std::pair<int, int> start, std::pair<int, int> goal, const PathEnemy& enemy, Cells& path)
{
    struct Open
    {
        std::pair<int, int> cell;
        float cost;
        // Index into lista of the cell this one was reached from, not a position in the open list,
        // which shifts with each insertion.
        int parent;
    };
    const auto inside = [&map](std::pair<int, int> c) { return map.Contains(c.first, c.second); };
    if (!inside(goal) || (!enemy.present && map.Get(goal.first, goal.second)))
        return false;
    // Holds blocked and already queued cells alike, so one lookup rejects both. Working on a copy
    // keeps the real grid intact for the line tests.
    BoolGrid marked = map;
    if (enemy.building)
        grid.GridSet(enemy.position, enemy.gridSize, false, &marked);
    if (enemy.present)
        marked.Set(goal.first, goal.second, false);
    std::vector<Open> open{{start, 0.0f, 0}};
    std::vector<std::pair<int, int>> lista;
    std::vector<int> listaTworca;
    // Marked after the footprint and the goal have been opened; done earlier, either step could
    // free the start again and let it be queued twice. An outside start has no cell to mark.
    if (inside(start))
        marked.Set(start.first, start.second, true);
    const auto distance = [](std::pair<int, int> a, std::pair<int, int> b) {
        return std::sqrt(static_cast<float>((a.first - b.first) * (a.first - b.first) + (a.second - b.second) * (a.second - b.second)));
    };
    // One cell is appended per round, so n is the index of the current cell in lista and can serve
    // as the parent of its neighbours.
    for (int n = 0; !open.empty(); ++n) {
        const Open current = open.front();
        open.erase(open.begin());
        lista.push_back(current.cell);
        listaTworca.push_back(current.parent);
        if (current.cell == goal) {
            std::vector<std::pair<int, int>> chain{goal};
            // The start has itself as parent at index 0. With start and goal in one cell the loop
            // body never runs and the chain is that cell twice.
            for (int id = listaTworca[n]; lista[id] != start; id = listaTworca[id])
                chain.push_back(lista[id]);
            chain.push_back(start);
            path.clear();
            for (std::size_t i = 0; i + 1 < chain.size();) {
                // The farthest cell of the chain is tried first, then nearer ones, so each kept
                // waypoint skips as much of the chain as a clear line allows.
                std::size_t j = chain.size() - 1;
                const auto line = [&](std::size_t k) {
                    return grid.SkrotMozliwosc(Vector2(chain[i].first, chain[i].second), Vector2(chain[k].first, chain[k].second));
                };
                while (j > i && !line(j))
                    --j;
                if (j > i) {
                    path.push_back(chain[i]);
                    i = j;
                } else {
                    // Not even the next cell can be reached in a line, so this one is left out of
                    // the path. It happens at a blocked goal cell inside a footprint and next to a
                    // blocked or outside start.
                    ++i;
                }
            }
            std::reverse(path.begin(), path.end());
            return true;
        }
        // The order of the four directions matters, since it settles which of two equally costly
        // cells is queued first and so which way round is taken.
        for (const auto& [dx, dz] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
            const std::pair<int, int> next{current.cell.first + dx, current.cell.second + dz};
            if (!inside(next) || marked.Get(next.first, next.second))
                continue;
            std::vector<float> costs;
            for (const Open& entry : open)
                costs.push_back(entry.cost);
            // Straight distances to goal and start, not steps walked. From (0, 0) to (4, 0), cell
            // (1, 0) costs 3 + 1 = 4 and (0, 1) about 4.12 + 1 = 5.12. The way found is therefore
            // not necessarily the shortest.
            const float cost = distance(next, goal) + distance(next, start);
            open.insert(open.begin() + Grid::Index(costs, cost), Open{next, cost, n});
            // Marked when queued and not when expanded, so a cell reached from two sides enters
            // the list once and keeps its first parent.
            marked.Set(next.first, next.second, true);
        }
    }
    return false;
}

TEST_F(GridTest, SameWaypointsAsThePlainSearchOnRandomGrids)
{
    // A fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(20261223);
    for (int round = 0; round < 300; ++round) {
        const int width = std::uniform_int_distribution(1, 24)(random);
        const int height = std::uniform_int_distribution(1, 24)(random);
        const float density = std::uniform_real_distribution(0.0f, 0.45f)(random);
        BoolGrid walkGrid(width, height);
        for (int x = 0; x < width; ++x)
            for (int z = 0; z < height; ++z)
                walkGrid.Set(x, z, std::uniform_real_distribution(0.0f, 1.0f)(random) < density);
        Attach(walkGrid);
        // Draws from -1 to size, both included, so starts and goals also land one cell outside on
        // either side.
        const auto cell = [&random](int size) { return std::uniform_int_distribution(-1, size)(random); };
        const std::pair start{cell(width), cell(height)};
        const std::pair goal{cell(width), cell(height)};
        const PathEnemy enemy = round % 3 == 0 ? PathEnemy::Unit() : PathEnemy::None();

        Cells expected;
        const bool found = PlainPathFind(grid, map, start, goal, enemy, expected);
        grid.path.clear();
        const Vector3 from = At(static_cast<float>(start.first), static_cast<float>(start.second));
        const Vector3 to = At(static_cast<float>(goal.first), static_cast<float>(goal.second));
        ASSERT_EQ(grid.PathFind(from, to, enemy), found) << "round " << round;
        if (found) {
            // Compared only when a way exists, since a failed search fills neither list.
            ASSERT_EQ(CellsOf(grid.path), expected) << "round " << round;
        }
    }
}

// The game's maps give long open lists, searches that end at the grid's edges and enemy
// buildings whose footprint reaches past them.
TEST_F(GridTest, SameWaypointsAsThePlainSearchOnTheGameMaps)
{
    for (const std::string name : {"wasteland", "forest"}) {
        MapLayout layout;
        std::vector<std::string> problems;
        ASSERT_TRUE(MapLayout::Load(MapLayout::FileOf(name, ROTSOIL_DATA_DIR), layout, problems)) << testing::PrintToString(problems);
        Attach(layout.walkGrid);
        const int width = map.Width();
        const int height = map.Height();
        std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> trips{{{0, 0}, {width - 1, height - 1}}, {{width - 1, 0}, {0, height - 1}}};
        std::mt19937 random(7);
        const auto cell = [&random](int size) { return std::uniform_int_distribution(-1, size)(random); };
        for (int k = 0; k < 120; ++k)
            trips.push_back({{cell(width), cell(height)}, {cell(width), cell(height)}});
        for (std::size_t k = 0; k < trips.size(); ++k) {
            const auto [start, goal] = trips[k];
            const Vector3 to = At(static_cast<float>(goal.first), static_cast<float>(goal.second));
            // Every third trip uses the building, and dividing k by 3 first lets its size run
            // through 1 to 4: trip 2 gives 1, trip 5 gives 2, trip 11 gives 4 and trip 14 gives 1
            // again.
            const PathEnemy enemies[] = {PathEnemy::None(), PathEnemy::Unit(), PathEnemy::Building(to, 1 + static_cast<int>(k / 3 % 4))};
            const PathEnemy& enemy = enemies[k % 3];
            Cells expected;
            const bool found = PlainPathFind(grid, map, start, goal, enemy, expected);
            grid.path.clear();
            const Vector3 from = At(static_cast<float>(start.first), static_cast<float>(start.second));
            ASSERT_EQ(grid.PathFind(from, to, enemy), found) << name << " trip " << k;
            if (found) {
                ASSERT_EQ(CellsOf(grid.path), expected) << name << " trip " << k;
            }
        }
    }
}
}
