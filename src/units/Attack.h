#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine { class GameObject; }
class Data;
class IAttackEffect;
class Movement;
class StatisticCommon;

// The fight of a unit or a tower: it keeps the enemies its sensor reports, chooses a target by
// a fixed rule, walks into reach, winds up, strikes (directly or with a missile), recovers and
// chooses again. Damage goes through the target's entity core, which applies armour.
class Attack : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Attack>& c);

    static constexpr float rePlanTime = 0.05f; // between two path searches while closing in
    static constexpr float watchTime = 0.2f;   // between two looks for a target while none may be attacked
    static constexpr float outOfReachStart = 10000.0f;

    bool attack = false;            // a fight is in progress: a target is held and the fight routines run
    float damageMultiplier = 1.0f;  // multiplies every hit
    std::vector<engine::Ref<Data>> enemy; // inside the sensor, in order of entry; the dead go at the next choice
    float speedMultiplier = 1.0f;   // divides the recovery, speeds the wind-up and the attack clip
    float range = 0.0f;             // reach: the type's attack range plus its own size
    StatisticCommon* statistic = nullptr;
    engine::Ref<Data> target;
    bool targetChoosen = false;     // ordered explicitly: kept between hits instead of chosen anew
    engine::Ref<Data> data;
    engine::Ref<Movement> movement; // none for a building
    float additionalDamage = 0.0f;  // flat extra damage of every hit
    std::shared_ptr<IAttackEffect> attackEffect; // the per-hit effect, normally the shared neutral one
    float damage = 0.0f;            // of the most recent damage computation

    // An entity that may still be fought: present and not dying.
    static bool Exists(const engine::Ref<Data>& entity);

    void Beginning(StatisticCommon& type);

    // From the sensor: a body came into or left the detection volume.
    void NewTarget(engine::GameObject& object);
    void RemoveTarget(engine::GameObject& object);

    void AttackPreparing(); // look for a target now
    void AttackWatch();     // the idle poll
    void TargetSet(Data& order); // an explicit attack order
    void AttackStart(Data& order);
    // Drops the target and stops the fight's routines; `value` is what the fight flag keeps.
    void AttackBreak(bool value);

    float Damage(); // of one hit, asking the per-hit effect once
    float CheckDamage() const { return damage; }

    // Strengthens a summoned unit by `value` times its type's damage and health.
    void Upgrade(float value);
    void AdditionalDamageEnable(float value);
    void AdditionalDamageDisable(float value);
    void DamageChangeEnable(float value);
    void DamageChangeDisable(float value);
    void SpeedChangeEnable(float value);
    void SpeedChangeDisable(float value);

    void AttackEffectSet(std::shared_ptr<IAttackEffect> effect);
    void AttackEffectSet(std::shared_ptr<IAttackEffect> effect, float duration);
    void AttackEffectSetNull();

    // The target rule; null when nothing may be attacked.
    Data* AttackSearch();
    bool AttackPossibility(); // chooses again; true when the target changed
    // The target is gone or immortal: the next choice has started.
    bool IsTargetMissing();
    bool IsTargetInReach() const; // a target stands within range plus its own size
    void AttackAction(); // the strike
    void MissileCreate();
    void AttackContinue();
    void AttackEnd();

private:
    // Raised by every new approach: a routine that calls out (ending a walk may make the unit
    // look for enemies) sees by it that a new fight sequence has replaced its own.
    std::uint32_t sequence = 0;

    // Replaces whatever fight routine runs by a new approach to `target`.
    void ProcessStart();
    void Approach();
    void FaceTarget();
    void AttackClipSpeed();

    static engine::Routine AttackProcess(Attack* self);
    static engine::Routine AttackWait(Attack* self, float time);
    static engine::Routine AttackWaitBreak(Attack* self, float time);
};
