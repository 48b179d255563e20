/*
 * Answers bounds, ray and overlap queries for a ball; the scaled radius is worked out again on
 * each query, so nothing here needs refreshing when the object is rescaled.
 */
#include "engine/SphereCollider.h"

#include <algorithm>

namespace engine
{
float SphereCollider::WorldRadius() const
{
    // Mirrored objects have negative scales, and abs keeps the radius positive: scale (-2, 1, 1)
    // with radius 0.5 gives 1.0.
    const Vector3 scale = glm::abs(gameObject().lossyScale());
    return radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::Bounds() const { return engine::Bounds(WorldCenter(), Vector3(WorldRadius())); }

bool SphereCollider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const
{
    float distance = 0.0f;
    Vector3 normal;
    const bool met = Geometry::RaySphere(origin, direction, WorldCenter(), WorldRadius(), distance, normal);
    return Report(met, distance, normal, origin, direction, maxDistance, hit);
}

bool SphereCollider::OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const
{
    const float reach = WorldRadius() + sphereRadius;
    const Vector3 offset = WorldCenter() - sphereCenter;
    // Squares are compared to avoid a square root; balls that just touch count as overlapping.
    return glm::dot(offset, offset) <= reach * reach;
}

bool SphereCollider::OverlapsBox(const Geometry::Box& box) const
{
    const float own = WorldRadius();
    return Geometry::PointBoxDistanceSquared(WorldCenter(), box) <= own * own;
}

Collider::Footprint SphereCollider::PlanarFootprint() const
{
    return {Footprint::Kind::Circle, PlanarOffset(), Vector2(WorldRadius(), 0.0f)};
}
}
