#pragma once

#include "engine/Vectors.h"

namespace engine
{
class Collider;

// Where a ray met a collider. Read it right away: the collider may be removed later.
struct RaycastHit
{
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};
}
