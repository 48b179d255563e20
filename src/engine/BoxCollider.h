#pragma once

#include "engine/Collider.h"

namespace engine
{
// An upright box of `size` (scaled by the object's scale) around the centre, turned with the
// object's yaw.
class BoxCollider : public Collider
{
public:
    static void Describe(ClassBuilder<BoxCollider>& c)
    {
        c.Name("BoxCollider").Field("size", &BoxCollider::size);
        DescribeCollider(c);
    }

    Vector3 size{1.0f};

    Geometry::Box WorldBox() const;
    engine::Bounds Bounds() const override;
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const override;
    bool OverlapsBox(const Geometry::Box& box) const override;
    Footprint PlanarFootprint() const override;
};
}
