// The army orders of Contender: march in formation, attack, follow, and the rally point.

#include "core/Contender.h"

#include "core/Data.h"
#include "core/Extends.h"
#include "core/Info.h"
#include "core/Main.h"
#include "core/Unit.h"
#include "engine/GameObject.h"
#include "units/Attack.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace
{
constexpr int formationClasses = 3; // unit types march in class 0, 1 or 2
constexpr int rowLength = 4;        // units in one formation row
constexpr float rowLengthFloat = static_cast<float>(rowLength);
constexpr float fullRowStart = -2.5f; // a full row's offsets are -1.5 .. 1.5

int FormationClass(const Movement& movement)
{
    return static_cast<const Unit&>(*movement.data->statistic).formationPosition;
}

// Where the unit of formation slot (row, offset) ends its march: its slot, or the point
// itself when the slot falls outside the map.
Vector2 Destination(Vector2 point, Vector2 slot, Vector2 down, Vector2 right)
{
    const Vector2 place = point + slot.x * right + slot.y * down;
    return Grid::IsOutOfRange(Main::Vector3Round(Extends::ToVector3(place))) ? point : place;
}

// The unit's own way to the group path's first point, then the group path, that point kept
// once; the group path alone when the unit finds no way there.
std::vector<Vector2> UnitPath(Grid& grid, Vector3 position, const std::vector<Vector2>& group, Vector2 destination)
{
    const Vector2 join = group.front();
    std::vector<Vector2> path = group;
    if (grid.PathFind(position, Extends::ToVector3(join))) {
        path = grid.path;
        path.insert(path.end(), group.begin(), group.end());
        path.erase(std::find(path.begin(), path.end(), join));
    }
    // A unit stuck in a blocked cell beside the join point finds an empty way: it still
    // gets its destination.
    if (path.empty())
        path.push_back(destination);
    else
        path.back() = destination;
    return path;
}

// The group path from the unit nearest to the point that has a way there. Searching from the
// nearest alone, one unit walled in by buildings raised around it would hold the whole army
// at home for good.
bool GroupPathStart(Grid& grid, const std::vector<engine::Ref<Movement>>& army, Vector3 point, Vector3& start)
{
    std::vector<Vector3> positions = Main::MovementListToVector2Array(army);
    const auto nearer = [point](Vector3 a, Vector3 b) { return glm::distance(a, point) < glm::distance(b, point); };
    std::stable_sort(positions.begin(), positions.end(), nearer);
    const auto found = std::find_if(positions.begin(), positions.end(), [&grid, point](Vector3 from) { return grid.PathFind(from, point); });
    if (found == positions.end())
        return false;
    start = *found;
    return true;
}
}

// The group path is searched from the unit nearest to the point that finds one; every unit
// joins it at its first point and leaves it for its own slot at the end.
bool Contender::ArmyMarch(Vector3 point, bool attack)
{
    if (army.empty())
        return false;
    Grid& grid = *Info::grid;
    Vector3 closest(0.0f);
    if (!GroupPathStart(grid, army, point, closest))
        return false;
    if (army.size() != formation.size())
        FormationCreate();
    // A search out of a blocked cell right beside the goal keeps no waypoint; the goal's
    // cell itself is then the group path.
    const std::vector<Vector2> group = grid.path.empty() ? std::vector<Vector2>{Extends::ToVector2(Main::Vector3Round(point))} : grid.path;
    Vector2 down(0.0f);
    Vector2 right(0.0f);
    FormationDirection(closest, point, down, right, static_cast<int>(group.size()));
    const Vector2 goal = Extends::ToVector2(point);
    for (std::size_t k = 0; k < army.size(); ++k) {
        Movement* movement = army[k].Get();
        if (!movement)
            continue;
        const Vector2 destination = Destination(goal, formation[k], down, right);
        const std::vector<Vector2> path = UnitPath(grid, movement->gameObject().position(), group, destination);
        movement->MovementStart(path, attack, nullptr, false);
        movement->data->OrderNew();
    }
    grid.path.clear();
    return true;
}

void Contender::ArmyAttack(engine::GameObject& object)
{
    Data* target = object.GetComponent<Data>();
    if (!target)
        return;
    for (const engine::Ref<Movement>& entry : army) {
        Movement* movement = entry.Get();
        if (!movement)
            continue;
        // Units that cannot reach a flyer stay with it instead.
        if (!target->statistic->fly || movement->data->statistic->attackAir)
            movement->attack->TargetSet(*target);
        else
            movement->FollowStart(*target->movement, true);
    }
}

void Contender::ArmyFollow(engine::GameObject& object)
{
    Movement* leader = object.GetComponent<Movement>();
    if (!leader)
        return;
    for (const engine::Ref<Movement>& movement : army)
        if (movement)
            movement->FollowStart(*leader, true);
}

void Contender::WaypointSet(std::optional<Waypoint> target)
{
    waypoint = std::move(target);
}

// A rally point on a unit that has gone falls back to the place stored with it.
void Contender::WaypointUnit(Data& data)
{
    if (!waypoint || !data.movement)
        return;
    if (Movement* leader = waypoint->movement.Get()) {
        data.movement->FollowStart(*leader, true);
        return;
    }
    const Vector2 point = waypoint->point;
    data.movement->MovementStart(std::span<const Vector2>(&point, 1), true, nullptr, false);
}

// Classes take consecutive rows in class order and an empty class takes none; a class of
// more than 4 units takes a row per further 4 and pushes the later classes back. A row of up
// to 4 is centred on the march line with spacing 1; the rows after a large class's first one
// start at -1.5 and fill to the right.
void Contender::FormationCreate()
{
    std::array<int, formationClasses> cap{};
    cap.fill(rowLength);
    std::array<float, formationClasses> n{};
    for (const engine::Ref<Movement>& movement : army)
        if (movement)
            n[static_cast<std::size_t>(FormationClass(*movement))] += 1.0f;
    formation.assign(army.size(), Vector2(0.0f));

    std::array<float, formationClasses> start{};
    std::array<float, formationClasses> back{};
    std::array<float, formationClasses + 1> skip{};
    int empty = 0;
    for (std::size_t c = 0; c < formationClasses; ++c) {
        if (n[c] > rowLengthFloat) {
            while (n[c] > rowLengthFloat) {
                n[c] -= rowLengthFloat;
                for (std::size_t d = c + 1; d < formationClasses; ++d)
                    back[d] -= 1.0f;
            }
            start[c] = fullRowStart;
        } else if (n[c] == 0.0f) {
            ++empty;
            start[c] = 0.0f;
        } else if (n[c] > 1.0f) {
            start[c] = -((n[c] - 2.0f) * 0.5f + 1.5f);
        } else {
            start[c] = -1.0f;
        }
        skip[c + 1] = static_cast<float>(empty);
    }

    for (std::size_t k = 0; k < army.size(); ++k) {
        if (!army[k])
            continue;
        const auto c = static_cast<std::size_t>(FormationClass(*army[k]));
        start[c] += 1.0f;
        formation[k] = Vector2(static_cast<float>(c) - skip[c] - back[c], start[c]);
        if (--cap[c] == 0) {
            cap[c] = rowLength;
            start[c] -= rowLengthFloat;
            skip[c] -= 1.0f;
        }
    }
}

// The axes of a frame standing at the last leg's start and looking at the target: `right`
// is its forward turned round, `down` its right turned round on the ground. Without a
// horizontal direction (the target right at the origin) the frame faces +z.
void Contender::FormationDirection(Vector3 start, Vector3 target, Vector2& down, Vector2& right, int amount)
{
    const std::vector<Vector2>& path = Info::grid->path;
    const Vector3 origin = amount >= 2 ? Extends::ToVector3(path[static_cast<std::size_t>(amount - 2)]) : start;
    const Vector3 offset = target - origin;
    const Vector3 forward = glm::length(offset) > 0.0f ? glm::normalize(offset) : Vector3(0.0f, 0.0f, 1.0f);
    const float flat = std::hypot(forward.x, forward.z);
    right = Vector2(-forward.x, -forward.z);
    down = flat > 0.0f ? Vector2(-forward.z, forward.x) / flat : Vector2(-1.0f, 0.0f);
}
