/*
 * Drops the position's height, keeping x and z as the point.
 */
#include "core/Waypoint.h"

#include <utility>

Waypoint::Waypoint(Vector3 position, engine::Ref<Movement> movement) : point(position.x, position.z), movement(std::move(movement)) {}
