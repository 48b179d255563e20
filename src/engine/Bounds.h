/*
 * Stores a box as centre and half-size and derives its corners from them, so moving the centre
 * moves the whole box.
 */
#pragma once

#include "engine/Vectors.h"

#include <glm/common.hpp>

namespace engine
{
// An axis-aligned box in world space, given by its centre and half-size.
class Bounds
{
public:
    Bounds() = default;
    Bounds(Vector3 center, Vector3 extents) : center(center), extents(extents) {}

    // Corners 1 and 5 on an axis give centre 3 and extent 2; min must not exceed max, or the
    // extents turn negative.
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, (max - min) * 0.5f); }

    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    // Edges count as inside, and touching boxes as intersecting.
    bool Contains(Vector3 point) const { return glm::all(glm::lessThanEqual(glm::abs(point - center), extents)); }
    bool Intersects(const Bounds& other) const { return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents)); }
    // A default box is a point at the origin, so growing one keeps the origin inside; start from
    // the first point instead.
    void Encapsulate(Vector3 point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) { *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }
};
}
