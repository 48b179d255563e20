#pragma once

#include "core/BoolGrid.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Vectors.h"
#include "units/PathEnemy.h"

#include <algorithm>
#include <array>
#include <vector>

// The battle's one path-finding grid: it reads and edits the map's walk grid (true = blocked)
// for everybody else and finds paths across it. Cells are (x, z) pairs carried in a Vector2;
// cell (i, j) stands for the world point (i, 0, j).
class Grid : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Grid>& builder) { builder.Name("Grid"); }

    // Waypoints of the most recent successful PathFind, from the first cell after the start to
    // the goal. A successful search overwrites it in place, reusing its storage; a failed one
    // leaves it as it was. Read it right after your own successful call and copy (or move out)
    // what you keep: the next successful call from anybody replaces its contents.
    std::vector<Vector2> path;
    static inline int height = 0; // cells along z; every range test uses these two
    static inline int width = 0;  // cells along x
    const std::array<Vector2, 4> kierunek{Vector2(0, 1), Vector2(0, -1), Vector2(1, 0), Vector2(-1, 0)}; // up, down, right, left

    // Attaches the walk grid to read and edit (its owner keeps it alive while this grid is in
    // use) and takes its size as the grid's `width` and `height`.
    void Beginning(BoolGrid& walkGrid);

    static bool IsOutOfRange(int x, int z);
    static bool IsOutOfRange(Vector2 cell);
    static bool IsOutOfRange(Vector3 position);
    static bool IsOutOfRangeX(int x);
    static bool IsOutOfRangeZ(int z);
    static void GetIntAxis(Vector3 position, int& x, int& z);

    bool GridCheck(int x, int z) const; // out of range or blocked
    bool GridCheck(Vector3 position) const;
    bool GridCheckSize(Vector3 position, int size) const;
    // Writes `result` into the footprint square; without a grid given, into the walk grid.
    void GridSet(Vector3 position, int size, bool result, BoolGrid* grid = nullptr);
    // The first free cell along the point's row from its own cell, stepping `step` (1 or -1).
    Vector2 GridNearPoint(Vector2 point, int step = 1) const;
    // Whether a cell the point touches is out of range or blocked, a cell (x, z) taken as the
    // square of half a unit around (x, z), where the map's bodies stand: a point on a border
    // touches the cells on both sides, so mirrored points meet mirrored cells.
    bool TouchesBlocked(Vector3 point) const;

    bool PathFind(Vector3 start, Vector3 meta, const PathEnemy& enemy = PathEnemy::None());

    // Steps of PathFind. Index takes any list of costs with size() and [k].
    template <class Costs>
    static int Index(const Costs& list, float value);
    Vector2 KierunekZwracanie(int start, int meta, int id) const;
    bool SkrotMozliwosc(Vector2 a, Vector2 b) const;

private:
    struct Cell
    {
        int x;
        int z;
        bool operator==(const Cell&) const = default;
    };
    struct OpenEntry
    {
        float cost;
        int cell; // the cell's search index, see `stride`
    };
    // The costs of the open list, as Index reads them.
    struct OpenCosts
    {
        const OpenEntry* entry;
        int count;
        int size() const { return count; }
        float operator[](int k) const { return entry[k].cost; }
    };
    // Not a character type, so the compiler knows that storing a mark changes no other buffer
    // and keeps their addresses in registers through the search.
    enum class Mark : unsigned char { free, taken };

    static Cell CellOf(Vector2 cell);
    static Vector2 ToVector2(Cell cell);
    static Cell Plus(Cell a, Cell b) { return Cell{a.x + b.x, a.z + b.z}; }
    bool IsFree(Cell cell) const { return !GridCheck(cell.x, cell.z); }
    static bool IsOutOfRange(Cell cell) { return IsOutOfRange(cell.x, cell.z); }
    static bool IsBeyondRing(Cell cell); // farther out than the ring of cells around the grid

    static Cell FootprintCorner(Vector3 position, int size);
    // Calls visit(x, z) for every cell of the footprint square that lies inside a grid of the
    // given size: cells outside are skipped, the ones inside are still visited.
    template <class Visit>
    static void ForFootprint(Vector3 position, int size, int gridWidth, int gridHeight, Visit visit);

    int SearchIndex(Cell cell) const { return (cell.x + 2) * stride + cell.z + 1; }
    Cell SearchCell(int index) const { return Cell{index / stride - 2, index % stride - 1}; }
    void CopyWalkGrid();
    bool Search(int origin, int goal);
    void SciezkaWytyczenie(int origin, int goal);
    void SciezkaTworzenie();
    bool SkrotMozliwosc(Cell a, Cell b) const;

    BoolGrid* walkGrid = nullptr; // the map's walk grid; only this class reads and writes it

    // Search buffers kept between calls so that a search allocates nothing once warmed up. The
    // search knows cell (x, z) by its index (x + 2) * stride + z + 1: every cell of the walk grid,
    // and every cell of the ring around it where a start may stand, then has cells around it,
    // marked for good, so the neighbour loop tests no range. And with a stride of 2 * height + 1,
    // the difference of two indices tells how far apart the cells lie on both axes, so that one
    // table indexed by it holds every distance the search needs.
    int stride = 0;
    std::vector<Mark> marks; // the private copy of the walk grid, in which the search marks cells
    std::vector<int> discoverer; // for each discovered cell, the cell it was discovered from
    std::vector<OpenEntry> open; // the open list, with room on both sides
    std::vector<float> distance; // between cells a and b at distanceCentre + a - b, by index
    int distanceCentre = 0;
    std::vector<Cell> chain; // raw cell chain from the goal back to the start
};

template <class Visit>
void Grid::ForFootprint(Vector3 position, int size, int gridWidth, int gridHeight, Visit visit)
{
    const Cell corner = FootprintCorner(position, size);
    for (int x = std::max(corner.x, 0); x < std::min(corner.x + size, gridWidth); ++x)
        for (int z = std::max(corner.z, 0); z < std::min(corner.z + size, gridHeight); ++z)
            visit(x, z);
}

// The insertion point is found by bisection over neighbours, not an exact sorted insert: the
// entry at i is never compared, and the most costly entry stays last until it is expanded or
// outranked by an insertion at its position.
template <class Costs>
int Grid::Index(const Costs& list, float value)
{
    // Whole-number forms of the halvings: ceil(n * 0.5) is (n + 1) / 2 for n >= -1 (a shift
    // once n is positive), and step * 0.5 < 1 is step < 2.
    const int last = static_cast<int>(list.size()) - 1;
    int i = (last + 1) / 2;
    int step = i;
    while (true) {
        if (i <= 0)
            return 0;
        if (i >= last)
            return last;
        const int next = (step + 1) >> 1;
        if (list[i - 1] < value) {
            if (list[i + 1] > value)
                return i;
            i += next;
        } else if (list[i + 1] > value) {
            i -= next;
        }
        if (step < 2)
            return i;
        step = next;
    }
}
