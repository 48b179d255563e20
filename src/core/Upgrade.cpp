/*
 * Ties a new upgrade to its type; its bonuses start at zero.
 */
#include "core/Upgrade.h"

Upgrade::Upgrade(StatisticCommon* statistic) : statistic(statistic) {}
