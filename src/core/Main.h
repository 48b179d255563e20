#pragma once

#include "engine/Vectors.h"

#include <span>

// Shared spatial and vector queries. Distances are on the ground plane (x, z) unless a name
// says otherwise.
class Main
{
public:
    Main() = delete;

    static float RandomBetweenOne(); // uniform in [-1, 1]
    static int RandomSign();         // -1 or +1
    // The element nearest to `target` in 3D; ties keep the earlier one; (0, 0, 0) when nothing
    // lies nearer than 10000.
    static Vector3 Vector3ClosestPoint(std::span<const Vector3> array, Vector3 target);
    static Vector2 Vector2Center(Vector2 p1, Vector2 p2);
    static Vector3 Vector3Center(Vector3 p1, Vector3 p2);
    static Vector3 Vector3Diffrence(Vector3 start, Vector3 target);    // y is 0
    static Vector3 Vector3DiffrenceAbs(Vector3 start, Vector3 target); // y is 0
    static Vector3 Vector3Direction(Vector3 start, Vector3 target);    // zero when x and z agree
    static float Vector3Distance(Vector3 a, Vector3 b);
    // Rounds x and z to the nearest whole number, exact halves to the even one; y is 0.
    static Vector3 Vector3Round(Vector3 vector);
};
