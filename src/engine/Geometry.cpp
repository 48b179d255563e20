/*
 * Answers overlap, distance and ray questions for boxes, spheres, capsules and flat areas. Box
 * queries are moved into the box's own frame, where it is centred and axis-aligned, or look for an
 * axis that separates two boxes. The overlap tests count touching as overlapping. The ray tests
 * expect a direction of unit length, report no hit when the origin is already inside the shape,
 * and leave distance and normal untouched on a miss.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
namespace
{
constexpr float parallel = 1e-6f;

// Squared distance from a point to a box centred at the origin, in the box's own frame.
float LocalBoxDistanceSquared(Vector3 point, Vector3 halfExtents)
{
    // How far the point sticks out on each axis, zero between the faces: (3, 1, 0) against half
    // extents (1, 2, 2) gives (2, 0, 0), so the result is 4. A point inside gives 0.
    const Vector3 outside = glm::max(glm::abs(point) - halfExtents, Vector3(0.0f));
    return glm::dot(outside, outside);
}

bool StartsInsideSphere(Vector3 origin, Vector3 center, float radius)
{
    const Vector3 offset = origin - center;
    return glm::dot(offset, offset) < radius * radius;
}

// Entry into a ray's infinite cylinder of `radius` around the axis a -> b, kept only when it
// lies between the ends.
bool RayCylinderSide(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius, float& distance, Vector3& normal)
{
    const Vector3 axis = b - a;
    const float axisLength2 = glm::dot(axis, axis);
    // With both ends in one place there is no side, and the end spheres in RayCapsule do the work.
    if (axisLength2 < parallel)
        return false;
    const Vector3 fromA = origin - a;
    const float alongDirection = glm::dot(axis, direction);
    const float alongOrigin = glm::dot(axis, fromA);
    // The quadratic for meeting the cylinder, multiplied through by axisLength2 to avoid
    // divisions. For a unit direction qa is axisLength2 times the squared sine of the angle
    // between ray and axis; qb is half the usual linear term, which is why no 4 or 2 appears in
    // the root.
    const float qa = axisLength2 - alongDirection * alongDirection;
    if (qa < parallel * axisLength2)
        return false; // parallel to the axis: only the end caps can be met
    const float qb = axisLength2 * glm::dot(direction, fromA) - alongOrigin * alongDirection;
    const float qc = axisLength2 * glm::dot(fromA, fromA) - alongOrigin * alongOrigin - radius * radius * axisLength2;
    const float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f)
        return false;
    const float t = (-qb - std::sqrt(discriminant)) / qa;
    // Height is scaled by the axis length: 0 at a, axisLength2 at b. Dividing by axisLength2 gives
    // the fraction used for the normal's foot point on the axis.
    const float height = alongOrigin + t * alongDirection;
    if (t < 0.0f || height < 0.0f || height > axisLength2)
        return false;
    const Vector3 point = origin + direction * t;
    distance = t;
    normal = glm::normalize(point - (a + axis * (height / axisLength2)));
    return true;
}

// Projects a box on an axis: the half-length of its shadow.
float ShadowRadius(const std::array<Vector3, 3>& axes, Vector3 halfExtents, Vector3 on)
{
    return halfExtents.x * std::abs(glm::dot(axes[0], on)) + halfExtents.y * std::abs(glm::dot(axes[1], on)) +
           halfExtents.z * std::abs(glm::dot(axes[2], on));
}

std::array<Vector3, 3> AxesOf(Quaternion rotation)
{
    return {rotation * Vector3(1.0f, 0.0f, 0.0f), rotation * Vector3(0.0f, 1.0f, 0.0f), rotation * Vector3(0.0f, 0.0f, 1.0f)};
}

Vector2 Across(Vector2 axis) { return {-axis.y, axis.x}; }

// Half-length of an area's shadow on a unit axis.
float AreaShadow(const Geometry::Area& area, Vector2 on)
{
    // A round area keeps its radius in halfSize.x, and its shadow is the same in every direction.
    if (area.round)
        return area.halfSize.x;
    return area.halfSize.x * std::abs(glm::dot(area.axis, on)) + area.halfSize.y * std::abs(glm::dot(Across(area.axis), on));
}

bool CircleTouchesRectangle(const Geometry::Area& circle, const Geometry::Area& rectangle)
{
    const Vector2 offset = circle.center - rectangle.center;
    const Vector2 local(glm::dot(offset, rectangle.axis), glm::dot(offset, Across(rectangle.axis)));
    const Vector2 outside = glm::max(glm::abs(local) - rectangle.halfSize, Vector2(0.0f));
    return glm::dot(outside, outside) <= circle.halfSize.x * circle.halfSize.x;
}
}

float Geometry::PlanarAngle(Quaternion rotation)
{
    const Vector3 xAxis = rotation * Vector3(1.0f, 0.0f, 0.0f);
    return std::atan2(xAxis.z, xAxis.x);
}

// Negated because a positive turn about +y takes +x towards -z, while PlanarAngle counts towards
// +z. This way PlanarAngle gives back the angle put in here, within the range of atan2.
Quaternion Geometry::YawRotation(float angle) { return glm::angleAxis(-angle, Vector3(0.0f, 1.0f, 0.0f)); }

Vector3 Geometry::ClosestOnSegment(Vector3 a, Vector3 b, Vector3 point)
{
    const Vector3 axis = b - a;
    const float length2 = glm::dot(axis, axis);
    if (length2 < parallel)
        return a;
    // The clamp keeps the result between the ends: for a segment from (0, 0, 0) to (4, 0, 0) and
    // the point (6, 1, 0), 24 / 16 = 1.5 becomes 1, which is b.
    return a + axis * std::clamp(glm::dot(point - a, axis) / length2, 0.0f, 1.0f);
}

float Geometry::PointBoxDistanceSquared(Vector3 point, const Box& box)
{
    return LocalBoxDistanceSquared(glm::inverse(box.rotation) * (point - box.center), box.halfExtents);
}

float Geometry::SegmentBoxDistanceSquared(Vector3 a, Vector3 b, const Box& box)
{
    // In the box's frame the squared distance along the segment is convex and quadratic
    // between the parameters where a coordinate crosses a face plane: the minimum is at an
    // end, a crossing, or the stationary point of one piece.
    const Quaternion inverse = glm::inverse(box.rotation);
    const Vector3 start = inverse * (a - box.center);
    const Vector3 delta = inverse * (b - a);
    const Vector3 half = box.halfExtents;
    // Room for the two ends and at most two face crossings on each of three axes.
    std::array<float, 8> breaks{0.0f, 1.0f};
    std::size_t count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(delta[axis]) < parallel)
            continue;
        for (float face : {-half[axis], half[axis]}) {
            const float t = (face - start[axis]) / delta[axis];
            if (t > 0.0f && t < 1.0f)
                breaks[count++] = t;
        }
    }
    // Sorted because each neighbouring pair of breaks bounds one piece below.
    std::sort(breaks.begin(), breaks.begin() + static_cast<std::ptrdiff_t>(count));
    auto at = [&](float t) { return LocalBoxDistanceSquared(start + delta * t, half); };
    float best = at(breaks[0]);
    for (std::size_t i = 1; i < count; ++i) {
        best = std::min(best, at(breaks[i]));
        // Within a piece no coordinate crosses a face, so its middle tells which coordinates lie
        // outside for the whole piece.
        const Vector3 middle = start + delta * (0.5f * (breaks[i - 1] + breaks[i]));
        float slope = 0.0f;
        float curvature = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(middle[axis]) <= half[axis])
                continue;
            const float face = middle[axis] > 0.0f ? half[axis] : -half[axis];
            // Half the derivative of the squared distance is slope + curvature * t, summed over
            // the outside coordinates. With half extents of 1, start (0, 3, 0) and delta (3, -3,
            // 0), the piece from 1/3 to 2/3 has slope -9 and curvature 18, so t is 0.5 and the
            // squared distance there 0.5.
            slope += delta[axis] * (start[axis] - face);
            curvature += delta[axis] * delta[axis];
        }
        if (curvature > 0.0f) {
            const float t = -slope / curvature;
            if (t > breaks[i - 1] && t < breaks[i])
                best = std::min(best, at(t));
        }
    }
    return best;
}

bool Geometry::BoxesOverlap(const Box& first, const Box& second)
{
    // Separating axes: the three face normals of each box and the nine edge cross products.
    const std::array<Vector3, 3> axesA = AxesOf(first.rotation);
    const std::array<Vector3, 3> axesB = AxesOf(second.rotation);
    const Vector3 between = second.center - first.center;
    auto separates = [&](Vector3 axis) {
        const float length2 = glm::dot(axis, axis);
        if (length2 < parallel)
            return false; // parallel edges: covered by the face axes
        // The axis need not have unit length, since both sides of the comparison grow with it.
        return std::abs(glm::dot(between, axis)) > ShadowRadius(axesA, first.halfExtents, axis) + ShadowRadius(axesB, second.halfExtents, axis);
    };
    for (const Vector3& axis : axesA)
        if (separates(axis))
            return false;
    for (const Vector3& axis : axesB)
        if (separates(axis))
            return false;
    for (const Vector3& a : axesA)
        for (const Vector3& b : axesB)
            if (separates(glm::cross(a, b)))
                return false;
    return true;
}

Bounds Geometry::BoxBounds(const Box& box)
{
    const std::array<Vector3, 3> axes = AxesOf(box.rotation);
    // Adds up how far each box axis reaches along the world axes: half extents (1, 2, 3) after a
    // quarter turn about y give (3, 2, 1).
    const Vector3 extents = glm::abs(axes[0]) * box.halfExtents.x + glm::abs(axes[1]) * box.halfExtents.y + glm::abs(axes[2]) * box.halfExtents.z;
    return Bounds(box.center, extents);
}

bool Geometry::AreasOverlap(const Area& first, const Area& second)
{
    if (first.round && second.round) {
        const Vector2 offset = first.center - second.center;
        const float reach = first.halfSize.x + second.halfSize.x;
        return glm::dot(offset, offset) <= reach * reach;
    }
    if (first.round || second.round)
        return first.round ? CircleTouchesRectangle(first, second) : CircleTouchesRectangle(second, first);
    const Vector2 between = second.center - first.center;
    // If two rectangles are apart, a side direction of one of them shows the gap, so four axes
    // settle it.
    for (Vector2 axis : {first.axis, Across(first.axis), second.axis, Across(second.axis)})
        if (std::abs(glm::dot(between, axis)) > AreaShadow(first, axis) + AreaShadow(second, axis))
            return false;
    return true;
}

Vector2 Geometry::AreaHalfSpan(const Area& area)
{
    return {AreaShadow(area, Vector2(1.0f, 0.0f)), AreaShadow(area, Vector2(0.0f, 1.0f))};
}

bool Geometry::RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float& distance, Vector3& normal)
{
    if (StartsInsideSphere(origin, center, radius))
        return false;
    const Vector3 offset = origin - center;
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float discriminant = b * b - c;
    // From outside, a positive b means the ray is heading away from the centre and can't enter.
    if (b > 0.0f || discriminant < 0.0f)
        return false;
    // The smaller root is the entry: 5 units straight in front of a sphere of radius 1, b is -5, c
    // is 24 and the discriminant 1, so the distance is 4.
    distance = -b - std::sqrt(discriminant);
    normal = radius > 0.0f ? (origin + direction * distance - center) / radius : -direction;
    return true;
}

bool Geometry::RayCapsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius, float& distance, Vector3& normal)
{
    // Tested against the whole capsule first: an origin inside the middle part may be outside both
    // end spheres, and would otherwise hit one of them from within.
    if (StartsInsideSphere(origin, ClosestOnSegment(a, b, origin), radius))
        return false;
    // The capsule is the union of its side and its two end spheres: the first entry into
    // it is the nearest entry into any of them.
    bool found = false;
    float t = 0.0f;
    Vector3 n;
    auto keep = [&](bool hit) {
        // The argument is evaluated before this body runs, so t and n already hold that shape's
        // hit.
        if (hit && (!found || t < distance)) {
            found = true;
            distance = t;
            normal = n;
        }
    };
    keep(RayCylinderSide(origin, direction, a, b, radius, t, n));
    keep(RaySphere(origin, direction, a, radius, t, n));
    keep(RaySphere(origin, direction, b, radius, t, n));
    return found;
}

bool Geometry::RayBox(Vector3 origin, Vector3 direction, const Box& box, float& distance, Vector3& normal)
{
    const Quaternion inverse = glm::inverse(box.rotation);
    const Vector3 start = inverse * (origin - box.center);
    const Vector3 way = inverse * direction;
    const Vector3 half = box.halfExtents;
    if (LocalBoxDistanceSquared(start, half) <= 0.0f)
        return false;
    float entry = -std::numeric_limits<float>::max();
    float exit = std::numeric_limits<float>::max();
    int entryAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: between them the axis sets no limit, outside them the
        // ray can never enter.
        if (std::abs(way[axis]) < parallel) {
            if (std::abs(start[axis]) > half[axis])
                return false;
            continue;
        }
        float near = (-half[axis] - start[axis]) / way[axis];
        float far = (half[axis] - start[axis]) / way[axis];
        if (near > far)
            std::swap(near, far);
        // The ray is inside from its latest entry to its earliest exit. With half extents of 1,
        // start (-3, -2, 0) and way (0.8, 0.6, 0), x is entered at 2.5 and y at about 1.67, both
        // left at 5, so the hit is at 2.5 on an x face.
        if (near > entry) {
            entry = near;
            entryAxis = axis;
        }
        exit = std::min(exit, far);
    }
    if (entryAxis < 0 || entry > exit || entry < 0.0f)
        return false;
    Vector3 localNormal(0.0f);
    // The face that was entered looks against the ray, so its normal has the opposite sign.
    localNormal[entryAxis] = way[entryAxis] > 0.0f ? -1.0f : 1.0f;
    distance = entry;
    normal = box.rotation * localNormal;
    return true;
}
}
