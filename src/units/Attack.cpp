#include "units/Attack.h"

#include "core/Data.h"
#include "core/StatisticCommon.h"
#include "units/Movement.h"

void Attack::Describe(engine::ClassBuilder<Attack>& c)
{
    c.Name("Attack").Field("data", &Attack::data).Field("movement", &Attack::movement);
}

void Attack::Beginning(StatisticCommon& type)
{
    statistic = &type;
    range = type.attackRange + type.size;
}

void Attack::AttackBreak(bool value)
{
    attack = value;
    target.Reset();
    StopAllRoutines();
}

void Attack::AttackPreparing() {}
