#pragma once

#include "engine/Collider.h"

namespace engine
{
// An upright capsule: `height` from the bottom of the lower cap to the top of the upper one,
// centred on the centre, never shorter than its width. The radius scales with the larger of
// the object's x and z scale, the height with its y scale.
class CapsuleCollider : public Collider
{
public:
    static void Describe(ClassBuilder<CapsuleCollider>& c)
    {
        c.Name("CapsuleCollider").Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
        DescribeCollider(c);
    }

    float radius = 0.5f;
    float height = 2.0f;

    float WorldRadius() const;
    float WorldHeight() const;
    engine::Bounds Bounds() const override;
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const override;
    bool OverlapsBox(const Geometry::Box& box) const override;
    Footprint PlanarFootprint() const override;

private:
    // The centres of the two caps.
    void Axis(Vector3& bottom, Vector3& top) const;
};
}
