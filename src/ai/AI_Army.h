#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"

#include <optional>
#include <vector>

class AI;
class Data;
class Movement;

// The army planner of a computer side. It does not choose units (the economy planner trains
// them); it counts the food of every unit that joins the side and, once that count reaches the
// attack threshold while none of the army it sent last stands idle, sends every unit of the
// side on an attack-move to an enemy-held gold mine, a different one from the last if it can.
class AI_Army : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AI_Army>& c);

    std::vector<engine::Ref<Data>> army; // declared for the planner's units; the attack steps do not use it
    Vector2 armyPosition{0.0f};       // the target mine is the enemy-held one nearest this point
    int foodTarget = 0;               // attack threshold: the economy's army target minus 2
    Vector2 lastAttackPosition{0.0f}; // (x, z) of the last target
    engine::Ref<AI> ai;
    int foodLimit = 0;                // food of every unit that ever joined the side; only grows
    int attacksLaunched = 0;          // for match reports
    bool lastAttackMoved = true;      // the last order found a way for some unit
    float lastAttackTime = 0.0f;      // game time of the last order

    void Start() override; // begins watching for an attack that is over

    // A unit worth `value` food joined the side.
    void ArmyNumberChanged(int value);
    void Attack();
    Vector3 AttackPosition() const;
    const std::vector<engine::Ref<Movement>>& GetArmy() const;
    // Every unit of the army sent last stands idle: its fight is won, it found nothing to
    // fight, or it is stuck. An army whose units are all gone is not idle.
    bool IsArmyIdle() const;
    // Sends the army on when the last attack is over and the threshold is reached.
    void ArmyWatch();

    static constexpr float attackDelay = 0.1f; // seconds from the request to the order
    static constexpr float watchPeriod = 5.0f; // seconds of game time between checks of an idle army
    static constexpr float unreachableRetry = 30.0f; // seconds before an army that found no way is ordered again
    static constexpr float stuckTime = 30.0f;     // seconds in place, out of its target's reach, after which a unit counts as idle
    static constexpr float stuckDistance = 0.5f;  // moving less than this counts as staying in place

private:
    // Where a unit of the army was first seen at its current place, and when.
    struct Standing
    {
        engine::Ref<Movement> unit;
        Vector2 position{0.0f};
        float since = 0.0f;
    };

    static engine::Routine Watching(AI_Army* army);
    void TrackStanding(); // brings `standing` up to the army's current places
    // Holds a walk or a target yet has stood for stuckTime out of reach of any fight.
    bool IsStuck(const Movement& unit) const;
    // Keeps `point` when it is nearer armyPosition than the best so far.
    void Closer(Vector2 point, std::optional<Vector2>& best, float& bestDistance) const;
    Vector2 AttackPoint(Vector2 target) const; // where an attack on a mine or building marches to

    std::vector<Standing> standing;     // one entry per unit of the army, refreshed by the watch
    std::vector<Standing> standingNext; // the refresh's buffer, kept for its storage
};
