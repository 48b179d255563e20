#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Data;
class Movement;
class StatisticCommon;

// Target choice, approach, strikes and recovery come with the combat rules; until then a
// fighter only holds its target.
class Attack : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Attack>& c);

    bool attack = false; // a fight is in progress
    float range = 0.0f;  // reach: the type's attack range plus its own size
    StatisticCommon* statistic = nullptr;
    engine::Ref<Data> target;
    engine::Ref<Data> data;
    engine::Ref<Movement> movement;

    void Beginning(StatisticCommon& type);
    // Drops the target and stops the fight's routines; `value` is what the fight flag keeps.
    void AttackBreak(bool value);
    void AttackPreparing(); // look for a target now
};
