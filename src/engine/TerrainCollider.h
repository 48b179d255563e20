#pragma once

#include "engine/Collider.h"

namespace engine
{
// The ground: the horizontal plane through its object, solid below. It has no body on the
// ground plane; ray casts and overlap tests whose layer mask holds its layer meet it.
class TerrainCollider : public Collider
{
public:
    static void Describe(ClassBuilder<TerrainCollider>& c)
    {
        c.Name("TerrainCollider");
        DescribeCollider(c);
    }

    float Height() const;
    engine::Bounds Bounds() const override;
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(Vector3 sphereCenter, float radius) const override;
    bool OverlapsBox(const Geometry::Box& box) const override;
    Footprint PlanarFootprint() const override { return {}; }
};
}
