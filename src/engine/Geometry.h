#pragma once

#include "engine/Bounds.h"
#include "engine/Vectors.h"

namespace engine
{
// Exact 3D tests between rays, segments, spheres and oriented boxes, and the mapping between
// 3D rotations and angles on the ground plane (x, z). Ray directions are unit vectors; a ray
// that starts inside a shape does not hit it.
class Geometry
{
public:
    Geometry() = delete;

    struct Box
    {
        Vector3 center{0.0f};
        Vector3 halfExtents{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // A circle or a turned rectangle on the ground plane (x, z).
    struct Area
    {
        bool round = true;
        Vector2 center{0.0f};
        Vector2 axis{1.0f, 0.0f}; // the rectangle's first axis, a unit vector
        Vector2 halfSize{0.0f};   // a circle's radius is halfSize.x
    };

    // Angle on the ground plane of the rotated x axis, measured from +x towards +z: the
    // angle a ground-plane body takes for that rotation.
    static float PlanarAngle(Quaternion rotation);
    // The turn about the vertical axis whose planar angle is `angle`.
    static Quaternion YawRotation(float angle);

    static Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 point);
    static float PointBoxDistanceSquared(Vector3 point, const Box& box);
    static float SegmentBoxDistanceSquared(Vector3 a, Vector3 b, const Box& box);
    static bool BoxesOverlap(const Box& first, const Box& second);
    static Bounds BoxBounds(const Box& box);

    // Touching counts as overlapping.
    static bool AreasOverlap(const Area& first, const Area& second);
    // Half-size of the axis-aligned rectangle around an area.
    static Vector2 AreaHalfSpan(const Area& area);

    // Each answers the distance along the ray to the first point of the shape, and the
    // outward normal there.
    static bool RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float& distance, Vector3& normal);
    static bool RayCapsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius, float& distance, Vector3& normal);
    static bool RayBox(Vector3 origin, Vector3 direction, const Box& box, float& distance, Vector3& normal);
};
}
