#include "units/Grid.h"

#include "core/Extends.h"
#include "core/Main.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// Toward zero. Coordinates beyond any grid (and not-a-number) become -1, a cell outside every
// grid, instead of overflowing the integer conversion.
int Truncate(float value)
{
    constexpr float limit = 1073741824.0f;
    return value > -limit && value < limit ? static_cast<int>(value) : -1;
}
}

void Grid::Beginning(BoolGrid& walkGrid)
{
    this->walkGrid = &walkGrid;
    width = walkGrid.Width();
    height = walkGrid.Height();
    stride = 2 * height + 1; // room for the border and for any offset along z
    // Outside the walk grid's cells everything stays marked; each search copies the cells in.
    marks.assign(static_cast<std::size_t>(width + 4) * stride, Mark::taken);
    discoverer.resize(marks.size());
    // Offsets reach one cell past the grid on each axis: a start may stand in the ring around it.
    distance.resize(static_cast<std::size_t>(2 * width + 1) * stride);
    distanceCentre = width * stride + height;
    for (int dx = -width; dx <= width; ++dx)
        for (int dz = -height; dz <= height; ++dz)
            distance[distanceCentre + dx * stride + dz] = std::sqrt(static_cast<float>(dx * dx + dz * dz));
}

bool Grid::IsOutOfRange(int x, int z)
{
    return x < 0 || z < 0 || x >= width || z >= height;
}

bool Grid::IsOutOfRange(Vector2 cell)
{
    return IsOutOfRange(Truncate(cell.x), Truncate(cell.y));
}

bool Grid::IsOutOfRange(Vector3 position)
{
    return IsOutOfRange(Truncate(position.x), Truncate(position.z));
}

bool Grid::IsBeyondRing(Cell cell)
{
    return cell.x < -1 || cell.z < -1 || cell.x > width || cell.z > height;
}

bool Grid::IsOutOfRangeX(int x)
{
    return x < 0 || x >= width;
}

bool Grid::IsOutOfRangeZ(int z)
{
    return z < 0 || z >= height;
}

void Grid::GetIntAxis(Vector3 position, int& x, int& z)
{
    x = Truncate(position.x);
    z = Truncate(position.z);
}

bool Grid::GridCheck(int x, int z) const
{
    return IsOutOfRange(x, z) || walkGrid->Get(x, z);
}

bool Grid::GridCheck(Vector3 position) const
{
    int x, z;
    GetIntAxis(position, x, z);
    return GridCheck(x, z);
}

// The low corner of the footprint square: the position's own cell sits size / 3 cells above it
// on both axes.
Grid::Cell Grid::FootprintCorner(Vector3 position, int size)
{
    int px, pz;
    GetIntAxis(position, px, pz);
    return Cell{px - size / 3, pz - size / 3};
}

bool Grid::GridCheckSize(Vector3 position, int size) const
{
    const Cell corner = FootprintCorner(position, size);
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            if (GridCheck(corner.x + i, corner.z + j))
                return true;
    return false;
}

void Grid::GridSet(Vector3 position, int size, bool result, BoolGrid* grid)
{
    BoolGrid& target = grid != nullptr ? *grid : *walkGrid;
    ForFootprint(position, size, target.Width(), target.Height(), [&target, result](int x, int z) { target.Set(x, z, result); });
}

Vector2 Grid::GridNearPoint(Vector2 point, int step) const
{
    const int px = Truncate(point.x);
    const int pz = Truncate(point.y);
    if (!IsOutOfRangeZ(pz))
        for (int x = step > 0 ? std::max(px, 0) : std::min(px, width - 1); x >= 0 && x < width; x += step)
            if (!walkGrid->Get(x, pz))
                return Vector2(x, pz);
    // Nothing free up to the edge, or the row lies outside: the point's own cell, which a
    // path search then refuses as a blocked or outside goal.
    return Vector2(px, pz);
}

namespace
{
// The cells within half a unit of v along one axis: one, or the two a border lies between.
void TouchedCells(float v, int& low, int& high)
{
    constexpr float border = 1e-4f;
    const float shifted = v + 0.5f;
    const float nearest = std::round(shifted);
    if (std::abs(shifted - nearest) < border) {
        high = static_cast<int>(nearest);
        low = high - 1;
        return;
    }
    low = high = static_cast<int>(std::floor(shifted));
}
}

bool Grid::TouchesBlocked(Vector3 point) const
{
    int x0, x1, z0, z1;
    TouchedCells(point.x, x0, x1);
    TouchedCells(point.z, z0, z1);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (GridCheck(x, z))
                return true;
    return false;
}

bool Grid::PathFind(Vector3 start, Vector3 meta, const PathEnemy& enemy)
{
    const Cell goal = CellOf(Extends::ToVector2(Main::Vector3Round(meta)));
    const Cell origin = CellOf(Extends::ToVector2(Main::Vector3Round(start)));
    if (IsOutOfRange(goal))
        return false;
    if (!enemy.present && walkGrid->Get(goal.x, goal.z))
        return false;
    // A unit pushed off the grid searches from where it stands, marking nothing out there. Only
    // the ring of cells around the grid has a neighbour inside it; from farther out the search
    // could take no step, so it is not run.
    if (IsBeyondRing(origin))
        return false;
    CopyWalkGrid();
    if (enemy.present && enemy.building)
        ForFootprint(enemy.position, enemy.gridSize, width, height, [this](int x, int z) { marks[SearchIndex(Cell{x, z})] = Mark::free; });
    // A unit approached at a building's corner stands in a cell of its footprint (the round
    // building leaves the square's corners walkable): the approach ends in that cell.
    if (enemy.present)
        marks[SearchIndex(goal)] = Mark::free;
    return Search(SearchIndex(origin), SearchIndex(goal));
}

// The walk grid's cells into `marks`, inside the border that stays marked.
void Grid::CopyWalkGrid()
{
    const BoolGrid& source = *walkGrid;
    for (int x = 0; x < width; ++x) {
        Mark* const column = marks.data() + SearchIndex(Cell{x, 0});
        for (int z = 0; z < height; ++z)
            column[z] = source.Get(x, z) ? Mark::taken : Mark::free;
    }
}

// Best-first search ranking cells by how close they lie to the straight segment from start to
// goal; a cell enters the open list once and its cost is never revised.
bool Grid::Search(int origin, int goal)
{
    const int cells = width * height;
    // Every cell is inserted at most once, so `cells` spare slots on either side suffice.
    const std::size_t bufferSize = 2 * static_cast<std::size_t>(cells) + 1;
    if (open.size() < bufferSize)
        open.resize(bufferSize);
    // The open list is [head, tail) of `open`: taking the first entry and inserting near either
    // end move few entries.
    OpenEntry* const entries = open.data();
    int head = cells;
    int tail = cells;
    const auto insert = [entries, &head, &tail](const OpenEntry& entry) {
        const int position = Index(OpenCosts{entries + head, tail - head}, entry.cost);
        if (position < tail - head - position && head > 0) {
            std::copy(entries + head, entries + head + position, entries + head - 1);
            --head;
        } else {
            std::copy_backward(entries + head + position, entries + tail, entries + tail + 1);
            ++tail;
        }
        entries[head + position] = entry;
    };

    Mark* const marked = marks.data();
    int* const from = discoverer.data();
    const float* const lengths = distance.data();
    const int toGoal = distanceCentre - goal;
    const int toStart = distanceCentre - origin;
    std::array<int, 4> steps;
    std::transform(kierunek.begin(), kierunek.end(), steps.begin(), [this](Vector2 step) { return SearchIndex(CellOf(step)) - SearchIndex(Cell{0, 0}); });
    insert(OpenEntry{0.0f, origin});
    marked[origin] = Mark::taken;
    from[origin] = origin; // where tracing the chain back stops
    while (head != tail) {
        const int current = entries[head].cell;
        ++head;
        if (current == goal) {
            SciezkaWytyczenie(origin, goal);
            return true;
        }
        // Which neighbours to add is gathered first, without branching on each: the four cells
        // differ, so adding one never changes whether another is added.
        unsigned fresh = 0;
        for (unsigned d = 0; d < steps.size(); ++d)
            fresh |= static_cast<unsigned>(marked[current + steps[d]] == Mark::free) << d;
        for (; fresh != 0; fresh &= fresh - 1) {
            const int next = current + steps[std::countr_zero(fresh)];
            insert(OpenEntry{lengths[toGoal + next] + lengths[toStart + next], next});
            marked[next] = Mark::taken;
            from[next] = current;
        }
    }
    return false;
}

// Raw chain from the goal back to the start: G, parent of G, ..., the first cell after S, S.
void Grid::SciezkaWytyczenie(int origin, int goal)
{
    chain.clear();
    chain.push_back(SearchCell(goal));
    for (int cell = discoverer[goal]; cell != origin; cell = discoverer[cell])
        chain.push_back(SearchCell(cell));
    chain.push_back(SearchCell(origin));
    SciezkaTworzenie();
}

// Shortening from the goal end: from each kept cell, the farthest cell of the chain reached by a
// clear line is the next one kept; a cell with no clear line onward is dropped.
void Grid::SciezkaTworzenie()
{
    path.clear();
    const std::size_t last = chain.size() - 1;
    std::size_t i = 0;
    while (i < last) {
        std::size_t j = last;
        while (j > i && !SkrotMozliwosc(chain[i], chain[j]))
            --j;
        if (j > i) {
            path.push_back(ToVector2(chain[i]));
            i = j;
        } else {
            ++i;
        }
    }
    std::reverse(path.begin(), path.end());
}

// `id` is 2 for the x axis (right or left) and 0 for the z axis (up or down).
Vector2 Grid::KierunekZwracanie(int start, int meta, int id) const
{
    if (start == meta)
        return Vector2(0.0f, 0.0f);
    return meta > start ? kierunek[id] : kierunek[id + 1];
}

bool Grid::SkrotMozliwosc(Vector2 a, Vector2 b) const
{
    return SkrotMozliwosc(CellOf(a), CellOf(b));
}

// Walks cell by cell from a to b on the map's real grid, each step along the axis that ends
// nearer to b; every cell stepped on must be free. So that a line never squeezes past a corner,
// a straight run of more than one step turns only when the cells beside it were free, and while
// the walk zigzags a repeated step needs the cell beside it free.
bool Grid::SkrotMozliwosc(Cell a, Cell b) const
{
    enum class Choice { none, x, z };
    const Cell dx = CellOf(KierunekZwracanie(a.x, b.x, 2));
    const Cell dz = CellOf(KierunekZwracanie(a.z, b.z, 0));
    Cell p = a;
    Choice previous = Choice::none;
    bool alternating = false;
    bool sideBlocked = false;
    int steps = 0;
    while (true) {
        const Cell candidateX = Plus(p, dx);
        const Cell candidateZ = Plus(p, dz);
        // The candidate nearer to b is the step along the axis with more of the way left; on a
        // tie, the x step.
        const Choice choice = std::abs(b.z - p.z) > std::abs(b.x - p.x) ? Choice::z : Choice::x;
        bool nextAlternating;
        if (alternating) {
            if (choice != previous) {
                previous = choice;
            } else {
                const Cell probe{p.x, choice == Choice::x ? p.z + 1 : p.z - 1};
                if (!IsFree(probe))
                    return false;
            }
            nextAlternating = true;
        } else if (previous == Choice::none) {
            nextAlternating = false;
            previous = choice;
        } else if (choice != previous) {
            nextAlternating = steps > 1;
            if (steps > 1 && sideBlocked)
                return false;
        } else {
            nextAlternating = false;
            if (!sideBlocked)
                sideBlocked = !IsFree(choice == Choice::x ? candidateZ : candidateX);
        }
        p = choice == Choice::x ? candidateX : candidateZ;
        if (!IsFree(p))
            return false;
        ++steps;
        alternating = nextAlternating;
        if (p == b)
            return true;
    }
}

Grid::Cell Grid::CellOf(Vector2 cell)
{
    return Cell{Truncate(cell.x), Truncate(cell.y)};
}

Vector2 Grid::ToVector2(Cell cell)
{
    return Vector2(static_cast<float>(cell.x), static_cast<float>(cell.z));
}
