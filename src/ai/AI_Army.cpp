#include "ai/AI_Army.h"

#include "ai/AI.h"
#include "core/Contender.h"
#include "core/Info.h"
#include "core/Map.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "engine/Time.h"
#include "core/Controller.h"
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

// Every unit that qualifies asks for its own attack, so several may follow within 0.1 s.
void AI_Army::ArmyNumberChanged(int value)
{
    foodLimit += value;
    const std::vector<engine::Ref<Movement>>& current = GetArmy();
    const bool anyFree = std::any_of(current.begin(), current.end(), [](const engine::Ref<Movement>& unit) { return unit && unit->IsFree(); });
    if (!anyFree && foodLimit >= foodTarget)
        Invoke("Attack", attackDelay);
}

void AI_Army::Attack()
{
    Contender& side = *ai->contender;
    const Vector3 target = AttackPosition();
    side.ArmySelection(side.armyUnit);
    side.ArmyMarch(target, true);
    lastAttackPosition = Vector2(target.x, target.z);
    ++attacksLaunched;
    if (std::getenv("ROTSOIL_AI_TRACE")) // TRACE-TEMP
        std::fprintf(stderr, "%7.2f side %d ATTACK (%.0f, %.0f) with %zu units (%ld walking), enemy buildings %zu units %zu\n", engine::Time::timePrecise(), side.contenderId, target.x, target.z, side.army.size(),
                     static_cast<long>(std::count_if(side.army.begin(), side.army.end(), [](const engine::Ref<Movement>& m) { return m && m->move; })),
                     Info::controller->contender[1 - side.contenderId]->armyBuilding.size(), Info::controller->contender[1 - side.contenderId]->armyUnit.size());
}

// The enemy-held mine nearest armyPosition, skipping the one attacked last; the origin when
// there is none.
Vector3 AI_Army::AttackPosition() const
{
    const Contender& side = *ai->contender;
    Vector2 best(0.0f);
    float bestDistance = startDistance;
    for (const engine::Ref<GoldMine>& mine : Info::map->goldMine) {
        if (!mine || !mine->occupied || !mine->contender || mine->contender->team == side.team)
            continue;
        const Vector2 point = Info::grid->GridNearPoint(mine->position);
        if (glm::distance(point, lastAttackPosition) < samePoint)
            continue;
        const float distance = glm::distance(point, armyPosition);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return Vector3(best.x, 0.0f, best.y);
}

const std::vector<engine::Ref<Movement>>& AI_Army::GetArmy() const
{
    return ai->contender->army;
}
