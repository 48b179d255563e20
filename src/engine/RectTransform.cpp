/*
 * Turns anchors, pivots and local transforms into rectangles on the screen. Of climbs the parents
 * to the nearest object with a Canvas, OfCanvas places that one, and Child then places each object
 * on the way back down. No placement is cached, so every call walks the chain again.
 */
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine
{
void RectTransform::Describe(ClassBuilder<RectTransform>& c)
{
    c.Name("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(gameObject().localPosition); }

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    // z is left as it was.
    gameObject().localPosition.x = position.x;
    gameObject().localPosition.y = position.y;
}

Rect UIPlacement::ScreenRect() const
{
    const Vector2 low = origin + scale * rect.min();
    const Vector2 size = scale * rect.size();
    return Rect{low.x, low.y, size.x, size.y};
}

UIPlacement UIPlacement::Child(const GameObject& child) const
{
    const RectTransform* layout = child.GetComponent<RectTransform>();
    const Vector2 anchorMin = layout ? layout->anchorMin : Vector2(0.0f);
    const Vector2 anchorMax = layout ? layout->anchorMax : Vector2(1.0f);
    const Vector2 pivot = layout ? layout->pivot : Vector2(0.5f);
    const Vector2 sizeDelta = layout ? layout->sizeDelta : Vector2(0.0f);

    const Vector2 spanLow = rect.min() + anchorMin * rect.size();
    const Vector2 spanHigh = rect.min() + anchorMax * rect.size();
    // With a parent 200 wide starting at x = -100, anchors 0 and 1 and a sizeDelta of -20, the
    // span is 200 and the width 180; a centred pivot lands at x = 0.
    const Vector2 size = spanHigh - spanLow + sizeDelta;
    const Vector2 pivotPoint = spanLow + (spanHigh - spanLow) * pivot + Vector2(child.localPosition);

    UIPlacement placed;
    placed.origin = origin + scale * pivotPoint;
    placed.scale = scale * Vector2(child.localScale);
    // Measured from the pivot, so scaling leaves the pivot in place; the 180 wide example runs
    // from -90 to 90.
    placed.rect = Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return placed;
}

UIPlacement UIPlacement::OfCanvas(const Canvas& canvas)
{
    const Vector2 size = canvas.size();
    UIPlacement placed;
    placed.origin = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) * 0.5f;
    placed.scale = Vector2(canvas.scaleFactor());
    placed.rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return placed;
}

bool UIPlacement::Of(const GameObject& object, UIPlacement& placement)
{
    // Tested before the parent, so a canvas nested in another still fills the screen.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        placement = OfCanvas(*canvas);
        return true;
    }
    UIPlacement parent;
    // On failure the caller's placement stays untouched.
    if (!object.parent() || !Of(*object.parent(), parent))
        return false;
    placement = parent.Child(object);
    return true;
}
}
