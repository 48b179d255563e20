/*
 * Declares a ball-shaped collider whose single stored value is an unscaled radius, from which its
 * overrides derive their world-space answers.
 */
#pragma once

#include "engine/Collider.h"

namespace engine
{
// A ball of `radius` (scaled by the object's largest scale) around the centre.
class SphereCollider : public Collider
{
public:
    static void Describe(ClassBuilder<SphereCollider>& c)
    {
        c.Name("SphereCollider").Field("radius", &SphereCollider::radius);
        DescribeCollider(c);
    }

    // In local units: at scale 1 the default is a ball one unit across.
    float radius = 0.5f;

    float WorldRadius() const;
    engine::Bounds Bounds() const override;
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const override;
    bool OverlapsBox(const Geometry::Box& box) const override;
    Footprint PlanarFootprint() const override;
};
}
