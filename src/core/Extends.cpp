/*
 * Stateless helpers for ground positions, layers and arithmetic; the 2D form stores the world z in
 * its y.
 */
#include "core/Extends.h"

#include <glm/geometric.hpp>

#include "engine/LayerMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Vector2 Extends::ToVector2(Vector3 v)
{
    return Vector2(v.x, v.z);
}

Vector3 Extends::ToVector3(Vector2 v)
{
    return Vector3(v.x, 0.0f, v.y);
}

Vector3 Extends::RemoveY(Vector3 v)
{
    return Vector3(v.x, 0.0f, v.z);
}

int Extends::ToInt(bool value)
{
    return value ? 1 : 0;
}

bool Extends::Contains(std::uint32_t mask, int layer)
{
    return engine::LayerMask::Contains(mask, layer);
}

float Extends::Abs(float value)
{
    return std::fabs(value);
}

int Extends::Abs(int value)
{
    return std::abs(value);
}

float Extends::ReturnEnable(float multiplier, float value)
{
    return (1.0f - std::min(value, reductionMost)) * multiplier;
}

// A reduction of 0.2 turns 1 into 0.8, and 0.8 / 0.8 gives 1 back; 1.5 counts as 0.99 in both
// directions.
float Extends::ReturnDisable(float multiplier, float value)
{
    return multiplier / (1.0f - std::min(value, reductionMost));
}

std::string Extends::RemoveSpace(const std::string& value)
{
    std::string result = value;
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    return result;
}

Vector3 Extends::MoveTowards(Vector3 from, Vector3 to, float step)
{
    const Vector3 way = to - from;
    const float left = glm::length(way);
    // Within reach the result is exactly `to`. For a step of 0 or more this also keeps a zero
    // distance out of the division.
    return left <= step ? to : from + way * (step / left);
}
