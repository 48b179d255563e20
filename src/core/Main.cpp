#include "core/Main.h"

#include "engine/Random.h"

#include <cmath>

namespace
{
constexpr float closestPointSearchStart = 10000.0f;

// Halves go to the even neighbour, independent of the floating-point rounding mode.
float RoundHalfToEven(float value)
{
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f)
        return floor + 1.0f;
    if (fraction < 0.5f)
        return floor;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}
}

float Main::RandomBetweenOne()
{
    return (engine::Random::Value() - 0.5f) * 2.0f;
}

int Main::RandomSign()
{
    return engine::Random::Range(0, 2) * 2 - 1;
}

Vector3 Main::Vector3ClosestPoint(std::span<const Vector3> array, Vector3 target)
{
    Vector3 result(0.0f, 0.0f, 0.0f);
    float best = closestPointSearchStart;
    for (const Vector3& point : array) {
        const float distance = glm::distance(point, target);
        if (distance < best) {
            best = distance;
            result = point;
        }
    }
    return result;
}

Vector2 Main::Vector2Center(Vector2 p1, Vector2 p2)
{
    return (p1 + p2) * 0.5f;
}

Vector3 Main::Vector3Center(Vector3 p1, Vector3 p2)
{
    return (p1 + p2) * 0.5f;
}

Vector3 Main::Vector3Diffrence(Vector3 start, Vector3 target)
{
    return Vector3(target.x - start.x, 0.0f, target.z - start.z);
}

Vector3 Main::Vector3DiffrenceAbs(Vector3 start, Vector3 target)
{
    const Vector3 difference = Vector3Diffrence(start, target);
    return Vector3(std::fabs(difference.x), 0.0f, std::fabs(difference.z));
}

Vector3 Main::Vector3Direction(Vector3 start, Vector3 target)
{
    const Vector3 difference = Vector3Diffrence(start, target);
    if (difference.x == 0.0f && difference.z == 0.0f)
        return difference;
    return glm::normalize(difference);
}

float Main::Vector3Distance(Vector3 a, Vector3 b)
{
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

Vector3 Main::Vector3Round(Vector3 vector)
{
    return Vector3(RoundHalfToEven(vector.x), 0.0f, RoundHalfToEven(vector.z));
}
