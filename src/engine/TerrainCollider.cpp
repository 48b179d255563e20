#include "engine/TerrainCollider.h"

namespace engine
{
namespace
{
constexpr float farAway = 1e6f; // the plane's half-width in its bounds
}

float TerrainCollider::Height() const { return WorldCenter().y; }

Bounds TerrainCollider::Bounds() const { return engine::Bounds(WorldCenter(), Vector3(farAway, 0.0f, farAway)); }

bool TerrainCollider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const
{
    // Met from above only: a ray that starts under the ground starts inside it.
    const float height = Height();
    const bool met = direction.y < 0.0f && origin.y >= height;
    const float distance = met ? (height - origin.y) / direction.y : 0.0f;
    return Report(met, distance, Vector3(0.0f, 1.0f, 0.0f), origin, direction, maxDistance, hit);
}

bool TerrainCollider::OverlapsSphere(Vector3 sphereCenter, float radius) const { return sphereCenter.y - radius <= Height(); }

bool TerrainCollider::OverlapsBox(const Geometry::Box& box) const { return Geometry::BoxBounds(box).min().y <= Height(); }
}
