#pragma once

#include "engine/Ref.h"
#include "engine/Vectors.h"

class Movement;

// A side's rally point for new units: a ground point, or a unit to follow.
class Waypoint
{
public:
    Waypoint(Vector3 position, engine::Ref<Movement> movement);

    Vector2 point;                  // (x, z)
    engine::Ref<Movement> movement; // empty when the rally point is a place
};
