/*
 * Shared helpers for ground geometry, random signs, choosing units and corpses, and placing UI
 * elements. Unit queries take an ArmyCommon filter whose virtual Equals decides which sides count;
 * ArmyUnit gathers the units of those sides from the controller, and ArmyUnitInRange narrows that
 * list by distance. Several helpers read Info::controller or Info::grid, so they need the battle
 * scene's registry to be wired. Most vector helpers work on x and z and drop the height, but the
 * closest-point and corpse searches measure in full 3D.
 */
#include "core/Main.h"

#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/Info.h"
#include "core/StatisticCommon.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "magic/Corpse.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <algorithm>
#include <cmath>

namespace
{
// Also the reach of the search: a point this far away or farther is not picked.
constexpr float closestPointSearchStart = 10000.0f;

// Halves go to the even neighbour, independent of the floating-point rounding mode.
float RoundHalfToEven(float value)
{
    // The floor makes negatives work too: -1.5 has floor -2 and fraction 0.5, and since -2 is even
    // the result is -2. Likewise 2.5 gives 2 and 3.5 gives 4.
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f)
        return floor + 1.0f;
    if (fraction < 0.5f)
        return floor;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}
}

float Main::RandomBetweenOne()
{
    // Maps 0 to -1, 0.5 to 0 and 1 to 1.
    return (engine::Random::Value() - 0.5f) * 2.0f;
}

int Main::RandomSign()
{
    // Counts on Range(0, 2) giving 0 or 1, which become -1 and 1; there is no zero result.
    return engine::Random::Range(0, 2) * 2 - 1;
}

Vector3 Main::Vector3ClosestPoint(std::span<const Vector3> array, Vector3 target)
{
    // An empty array, or one with no point within reach, returns the origin, which a caller cannot
    // tell from a real point there.
    Vector3 result(0.0f, 0.0f, 0.0f);
    float best = closestPointSearchStart;
    for (const Vector3& point : array) {
        const float distance = glm::distance(point, target);
        // The strict comparison keeps the earlier of two equally near points.
        if (distance < best) {
            best = distance;
            result = point;
        }
    }
    return result;
}

Vector2 Main::Vector2Center(Vector2 p1, Vector2 p2)
{
    return (p1 + p2) * 0.5f;
}

Vector3 Main::Vector3Center(Vector3 p1, Vector3 p2)
{
    return (p1 + p2) * 0.5f;
}

Vector3 Main::Vector3Diffrence(Vector3 start, Vector3 target)
{
    return Vector3(target.x - start.x, 0.0f, target.z - start.z);
}

Vector3 Main::Vector3DiffrenceAbs(Vector3 start, Vector3 target)
{
    const Vector3 difference = Vector3Diffrence(start, target);
    return Vector3(std::fabs(difference.x), 0.0f, std::fabs(difference.z));
}

Vector3 Main::Vector3Direction(Vector3 start, Vector3 target)
{
    const Vector3 difference = Vector3Diffrence(start, target);
    // Two points on the same ground spot give a zero vector; normalizing it would divide by zero
    // and yield NaN.
    if (difference.x == 0.0f && difference.z == 0.0f)
        return difference;
    return glm::normalize(difference);
}

float Main::Vector3Distance(Vector3 a, Vector3 b)
{
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

// Besides rounding to whole ground coordinates, this sets the height to 0.
Vector3 Main::Vector3Round(Vector3 vector)
{
    return Vector3(RoundHalfToEven(vector.x), 0.0f, RoundHalfToEven(vector.z));
}

// The base filter matches no side; Enemy and Team override this overload.
bool Main::ArmyCommon::Equals(const Contender&) const
{
    return false;
}

// Goes through the virtual overload, so a derived filter applies to entities without overriding
// this one.
bool Main::ArmyCommon::Equals(const Data& other) const
{
    return Equals(*other.contender);
}

bool Main::Enemy::Equals(const Contender& other) const
{
    return other.team != contender->team;
}

// The contender itself passes as well, since its team equals its own.
bool Main::Team::Equals(const Contender& other) const
{
    return other.team == contender->team;
}

// A unit whose path search fails stays where it is: the grid's last path belongs to somebody else.
void Main::UnitAlarm(Contender& contender, Vector3 position, Vector3 target, float range)
{
    for (const engine::Ref<Data>& unit : contender.armyUnit) {
        // Empty references and units without movement are tested first, because the later
        // conditions dereference them. A unit at exactly `range` is left out.
        if (!unit || !unit->movement || !unit->movement->IsFree() || Vector3Distance(unit->Position(), position) >= range)
            continue;
        // The search leaves its result in the grid's shared path, so it must be handed to the unit
        // before the next unit searches.
        if (Info::grid->PathFind(unit->Position(), target))
            unit->movement->MovementStart(Info::grid->path, true, nullptr, false);
    }
}

std::vector<engine::Ref<Data>> Main::ArmyUnit(const ArmyCommon& army)
{
    // The result is a copy, so a caller can walk it while a side's own list changes. Empty
    // references are copied too, and users of the list have to test for them.
    std::vector<engine::Ref<Data>> units;
    for (const engine::Ref<Contender>& side : Info::controller->contender)
        if (side && army.Equals(*side))
            units.insert(units.end(), side->armyUnit.begin(), side->armyUnit.end());
    return units;
}

std::vector<engine::Ref<Data>> Main::ArmyUnitInRange(const ArmyCommon& army, Vector3 position, float range)
{
    std::vector<engine::Ref<Data>> units = ArmyUnit(army);
    // The unit's size is taken off the range, so its whole body must lie inside: with range 10 and
    // size 1.5 the centre may be at most 8.5 away.
    std::erase_if(units, [position, range](const engine::Ref<Data>& unit) {
        return !unit || Vector3Distance(unit->Position(), position) > range - unit->statistic->size;
    });
    return units;
}

int Main::ArmyUnitHealth(const std::vector<engine::Ref<Data>>& list, Data* source, float value)
{
    for (const engine::Ref<Data>& entity : list)
        if (entity)
            entity->Health(source, value, true);
    // Counts the list's entries, including empty references that the loop passed over.
    return static_cast<int>(list.size());
}

namespace
{
template <class Keep>
std::vector<engine::Ref<Corpse>> CorpsesWhere(Vector3 position, float range, Keep keep)
{
    // Matches keep the order of the controller's corpse list, which CorpseInRangeOldest relies on.
    std::vector<engine::Ref<Corpse>> found;
    for (const engine::Ref<Corpse>& corpse : Info::controller->corpse)
        if (corpse && glm::distance(corpse->Position(), position) < range && keep(*corpse))
            found.push_back(corpse);
    return found;
}
}

std::vector<engine::Ref<Corpse>> Main::CorpseInRange(Vector3 position, float range)
{
    return CorpsesWhere(position, range, [](const Corpse&) { return true; });
}

std::vector<engine::Ref<Corpse>> Main::CorpseOwnInRange(const Contender& contender, Vector3 position, float range)
{
    // Compares the owner object itself, so corpses of allied sides do not match.
    return CorpsesWhere(position, range, [&contender](const Corpse& corpse) { return corpse.contender.Get() == &contender; });
}

Corpse* Main::CorpseInRangeOldest(Vector3 position, float range)
{
    const std::vector<engine::Ref<Corpse>> found = CorpseInRange(position, range);
    // The first match is the oldest as long as new corpses are appended at the end of the
    // controller's list. Null means none is in range.
    return found.empty() ? nullptr : found.front().Get();
}

std::vector<Vector2> Main::MovementPathEmpty(const engine::GameObject& object)
{
    // A path of one point, the object's own place.
    return {Extends::ToVector2(object.position())};
}

engine::GameObject& Main::CanvasChildNew(engine::GameObject& parent, engine::GameObject& element)
{
    // Scale and rotation are reset after attaching, so the element takes on its parent's. Its
    // local position is left alone here; the overload with a position sets it.
    element.SetParent(&parent, false);
    element.localScale = Vector3(1.0f);
    element.localRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return element;
}

engine::GameObject& Main::CanvasChildNew(engine::GameObject& parent, engine::GameObject& element, Vector2 position)
{
    CanvasChildNew(parent, element);
    element.localPosition = Vector3(position.x, position.y, 0.0f);
    return element;
}

std::vector<Vector3> Main::MovementListToVector2Array(const std::vector<engine::Ref<Movement>>& list)
{
    std::vector<Vector3> position;
    position.reserve(list.size());
    // Empty references are skipped, so positions in the result need not match indexes in the input
    // list.
    for (const engine::Ref<Movement>& movement : list)
        if (movement)
            position.push_back(movement->gameObject().position());
    return position;
}

Vector3 Main::MovementListClosestPoint(const std::vector<engine::Ref<Movement>>& list, Vector3 target)
{
    // Inherits the search's fallback: a list with no live entry gives the origin.
    return Vector3ClosestPoint(MovementListToVector2Array(list), target);
}
