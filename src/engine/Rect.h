/*
 * Stores a corner and a size, and works out the other points on each call.
 */
#pragma once

#include "engine/Vectors.h"

namespace engine
{
// An axis-aligned rectangle: lower left corner and size.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return Vector2(x, y); }
    Vector2 max() const { return Vector2(x + width, y + height); }
    Vector2 size() const { return Vector2(width, height); }
    Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    // Edges count as inside, so two touching rectangles both contain their shared border.
    bool Contains(Vector2 point) const { return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height; }
};
}
