/*
 * Starts a group from one entity, taking over that entity's statistic pointer.
 */
#include "core/ArmyGroup.h"

#include "core/Data.h"

ArmyGroup::ArmyGroup(int id, Data& data) : id(id), group{engine::Ref<Data>(data)}, statistic(data.statistic) {}
