/*
 * Answers every query from one world box, rebuilt on each call from the object's current
 * transform, so nothing needs refreshing after a move. The geometry itself is left to Geometry.
 */
#include "engine/BoxCollider.h"

namespace engine
{
Geometry::Box BoxCollider::WorldBox() const
{
    const GameObject& object = gameObject();
    // The absolute value keeps half-sizes positive under a mirrored scale. Only yaw is taken from
    // the rotation, so a tilted object still has an upright box.
    return {WorldCenter(), 0.5f * glm::abs(size * object.lossyScale()), Geometry::YawRotation(Geometry::PlanarAngle(object.rotation()))};
}

Bounds BoxCollider::Bounds() const { return Geometry::BoxBounds(WorldBox()); }

bool BoxCollider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const
{
    float distance = 0.0f;
    Vector3 normal;
    const bool met = Geometry::RayBox(origin, direction, WorldBox(), distance, normal);
    return Report(met, distance, normal, origin, direction, maxDistance, hit);
}

bool BoxCollider::OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const
{
    // Comparing squares avoids a root; a sphere that just touches counts.
    return Geometry::PointBoxDistanceSquared(sphereCenter, WorldBox()) <= sphereRadius * sphereRadius;
}

bool BoxCollider::OverlapsBox(const Geometry::Box& box) const { return Geometry::BoxesOverlap(WorldBox(), box); }

Collider::Footprint BoxCollider::PlanarFootprint() const
{
    const Vector3 half = WorldBox().halfExtents;
    return {Footprint::Kind::Rectangle, PlanarOffset(), Vector2(half.x, half.z)};
}
}
