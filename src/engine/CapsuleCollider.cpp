/*
 * Answers bounds, ray and overlap queries for an upright capsule by reducing it to a segment
 * between its cap centres plus a radius. Axis supplies that segment from the scaled sizes, which
 * are worked out again on each query, so a moved or rescaled object needs no refresh here.
 */
#include "engine/CapsuleCollider.h"

#include <algorithm>

namespace engine
{
float CapsuleCollider::WorldRadius() const
{
    const Vector3 scale = glm::abs(gameObject().lossyScale());
    // The absolute scale keeps a mirrored object's radius positive.
    return radius * std::max(scale.x, scale.z);
}

float CapsuleCollider::WorldHeight() const
{
    return std::max(height * std::abs(gameObject().lossyScale().y), 2.0f * WorldRadius());
}

void CapsuleCollider::Axis(Vector3& bottom, Vector3& top) const
{
    const Vector3 middle = WorldCenter();
    // A world height of 2 and radius of 0.5 put the cap centres 0.5 above and below the middle.
    // WorldHeight is at least twice the radius, so this never turns negative; at that limit both
    // centres coincide and the capsule is a sphere.
    const Vector3 half(0.0f, 0.5f * WorldHeight() - WorldRadius(), 0.0f);
    bottom = middle - half;
    top = middle + half;
}

Bounds CapsuleCollider::Bounds() const
{
    const float width = WorldRadius();
    return engine::Bounds(WorldCenter(), Vector3(width, 0.5f * WorldHeight(), width));
}

bool CapsuleCollider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const
{
    Vector3 bottom, top;
    Axis(bottom, top);
    float distance = 0.0f;
    Vector3 normal;
    const bool met = Geometry::RayCapsule(origin, direction, bottom, top, WorldRadius(), distance, normal);
    return Report(met, distance, normal, origin, direction, maxDistance, hit);
}

bool CapsuleCollider::OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const
{
    Vector3 bottom, top;
    Axis(bottom, top);
    const Vector3 offset = Geometry::ClosestOnSegment(bottom, top, sphereCenter) - sphereCenter;
    const float reach = WorldRadius() + sphereRadius;
    // Comparing squares saves a square root, and touching counts as overlapping.
    return glm::dot(offset, offset) <= reach * reach;
}

bool CapsuleCollider::OverlapsBox(const Geometry::Box& box) const
{
    Vector3 bottom, top;
    Axis(bottom, top);
    const float width = WorldRadius();
    return Geometry::SegmentBoxDistanceSquared(bottom, top, box) <= width * width;
}

Collider::Footprint CapsuleCollider::PlanarFootprint() const
{
    return {Footprint::Kind::Circle, PlanarOffset(), Vector2(WorldRadius(), 0.0f)};
}
}
