#include "ai/AI_Army.h"

#include "ai/AI.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/Info.h"
#include "core/Map.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "units/Attack.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <algorithm>
#include <optional>
#include <glm/geometric.hpp>

namespace
{
constexpr float startDistance = 1000000.0f;
constexpr float samePoint = 0.00001f; // a target closer than this to the last one counts as the same
}

void AI_Army::Describe(engine::ClassBuilder<AI_Army>& c)
{
    c.Name("AI_Army")
        .Field("armyPosition", &AI_Army::armyPosition)
        .Field("foodTarget", &AI_Army::foodTarget)
        .Field("lastAttackPosition", &AI_Army::lastAttackPosition)
        .Field("ai", &AI_Army::ai)
        .Operation("Attack", &AI_Army::Attack);
}

void AI_Army::Start()
{
    StartRoutine("Watching", Watching(this));
}

engine::Routine AI_Army::Watching(AI_Army* army)
{
    while (true) {
        co_await engine::WaitSeconds{watchPeriod};
        army->ArmyWatch();
    }
}

// New attacks start only from units joining the side, and only while no unit of the last
// attack stands idle. An army that won a fight on its way (an attack-move ends with the fight)
// or found nothing at the mine would then stand for good, and a side at its food limit adds no
// unit to start another: the match could never end. So an army standing idle with nothing to
// fight is sent on, with every unit of the side, as a joining unit would have sent it.
void AI_Army::ArmyWatch()
{
    TrackStanding();
    if (IsArmyIdle() && foodLimit >= foodTarget)
        Attack();
}

bool AI_Army::IsArmyIdle() const
{
    const std::vector<engine::Ref<Movement>>& current = GetArmy();
    bool anyLeft = false;
    for (const engine::Ref<Movement>& unit : current) {
        if (!unit)
            continue;
        if (!unit->IsFree() && !IsStuck(*unit))
            return false;
        anyLeft = true;
    }
    return anyLeft;
}

// A unit may hold a target for good that it can neither reach nor hit (a ranged unit whose
// target stands wedged in a blocked cell, which no path leads to), or walk on the spot
// wedged itself. Such a unit never becomes free, and the watch would wait on it for the
// rest of the match; so one that has stood in place out of reach of its target for
// stuckTime counts as idle. A unit in reach of its target is fighting, however long it stands.
bool AI_Army::IsStuck(const Movement& unit) const
{
    const ::Attack* attack = unit.attack.Get();
    if (attack && attack->IsTargetInReach())
        return false;
    const auto entry = std::find_if(standing.begin(), standing.end(), [&unit](const Standing& each) { return each.unit == &unit; });
    return entry != standing.end() && engine::Time::time() - entry->since >= stuckTime;
}

void AI_Army::TrackStanding()
{
    const float now = engine::Time::time();
    standingNext.clear();
    for (const engine::Ref<Movement>& unit : GetArmy()) {
        if (!unit)
            continue;
        const Vector2 position = Extends::ToVector2(unit->gameObject().position());
        const auto entry = std::find_if(standing.begin(), standing.end(), [&unit](const Standing& each) { return each.unit == unit; });
        if (entry != standing.end() && glm::distance(entry->position, position) < stuckDistance)
            standingNext.push_back(*entry);
        else
            standingNext.push_back(Standing{unit, position, now});
    }
    standing.swap(standingNext);
}

// Every unit that qualifies asks for its own attack, so several may follow within 0.1 s.
void AI_Army::ArmyNumberChanged(int value)
{
    foodLimit += value;
    const std::vector<engine::Ref<Movement>>& current = GetArmy();
    const bool anyFree = std::any_of(current.begin(), current.end(), [](const engine::Ref<Movement>& unit) { return unit && unit->IsFree(); });
    if (!anyFree && foodLimit >= foodTarget)
        Invoke("Attack", attackDelay);
}

// An order that moved nobody leaves the army idle, and the watch and every unit joining would
// order it again at once, to no end: walled in, it waits for the way to open (a building to
// fall, a new unit outside the wall) and tries again half a minute later.
void AI_Army::Attack()
{
    const float now = engine::Time::time();
    if (!lastAttackMoved && now - lastAttackTime < unreachableRetry)
        return;
    Contender& side = *ai->contender;
    const Vector3 target = AttackPosition();
    side.ArmySelection(side.armyUnit);
    lastAttackMoved = side.ArmyMarch(target, true);
    lastAttackTime = now;
    lastAttackPosition = Vector2(target.x, target.z);
    ++attacksLaunched;
}

// The enemy-held mine nearest armyPosition, skipping the one attacked last. Marching to the
// map's origin when no other mine qualifies, as a plain reading has it, moves nobody (the
// origin lies in the trees) yet leaves the whole side selected and idle, which holds back every
// later attack for the rest of the match. So the army goes back to the mine it attacked last
// while the enemy still holds it, and to the enemy building nearest armyPosition once the
// enemy holds no mine; only a side without enemy buildings left gets the origin.
Vector3 AI_Army::AttackPosition() const
{
    const Contender& side = *ai->contender;
    std::optional<Vector2> best;
    float bestDistance = startDistance;
    bool lastStillHeld = false;
    for (const engine::Ref<GoldMine>& mine : Info::map->goldMine) {
        if (!mine || !mine->occupied || !mine->contender || mine->contender->team == side.team)
            continue;
        const Vector2 point = AttackPoint(mine->position);
        if (glm::distance(point, lastAttackPosition) < samePoint) {
            lastStillHeld = true;
            continue;
        }
        Closer(point, best, bestDistance);
    }
    if (!best && lastStillHeld)
        best = lastAttackPosition;
    if (!best)
        for (const engine::Ref<Contender>& enemy : Info::controller->contender)
            if (enemy && enemy->team != side.team)
                for (const engine::Ref<Data>& building : enemy->armyBuilding)
                    if (building)
                        Closer(AttackPoint(Extends::ToVector2(building->Position())), best, bestDistance);
    const Vector2 target = best.value_or(Vector2(0.0f));
    return Vector3(target.x, 0.0f, target.y);
}

// The free cell along the target's row on the side facing this side's start. Searched toward
// +x only, it lies in front of the bottom-left base's mines and behind the top-right base's
// ones, so the side starting at the bottom left would always march round the mine it attacks.
Vector2 AI_Army::AttackPoint(Vector2 target) const
{
    const int step = ai->contender->positionStart.x < target.x ? -1 : 1;
    return Info::grid->GridNearPoint(target, step);
}

void AI_Army::Closer(Vector2 point, std::optional<Vector2>& best, float& bestDistance) const
{
    const float distance = glm::distance(point, armyPosition);
    if (distance < bestDistance) {
        bestDistance = distance;
        best = point;
    }
}

const std::vector<engine::Ref<Movement>>& AI_Army::GetArmy() const
{
    return ai->contender->army;
}
