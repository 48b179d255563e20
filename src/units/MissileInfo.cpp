/*
 * Copies a shot's data out of an Attack, whose `target`, `data` and `statistic` must be set
 * because they are dereferenced without a test.
 */
#include "units/MissileInfo.h"

#include "core/Data.h"
#include "core/StatisticCommon.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "units/Attack.h"

MissileInfo::MissileInfo(Attack& attack)
    : collider(attack.target->collider),
      contender(attack.data->contender),
      damage(attack.Damage()),
      damageMagic(attack.statistic->damageMagic),
      data(attack.data),
      target(attack.target),
      transform(&attack.gameObject())
{
}
