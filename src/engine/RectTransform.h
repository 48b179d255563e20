#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Rect.h"

namespace engine
{
class Canvas;

// Where a widget's rectangle lies: the anchors pick a point or a span of the parent's
// rectangle (0..1 each way), the object's local position moves the pivot from the anchor
// point (it is the anchored position, in canvas units), `sizeDelta` is the size added to the
// anchor span, and the local scale scales the widget and everything under it about its
// pivot. An object under a canvas without a RectTransform fills its parent.
class RectTransform : public Component
{
public:
    static void Describe(ClassBuilder<RectTransform>& c);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
};

// A widget placed on the screen: screen point = origin + scale * local point, where local
// points are canvas units measured from the widget's pivot.
struct UIPlacement
{
    Vector2 origin{0.0f};
    Vector2 scale{1.0f};
    Rect rect; // the widget's rectangle in local units

    Rect ScreenRect() const;
    // The placement of a child object inside this one.
    UIPlacement Child(const GameObject& child) const;
    // The canvas rectangle filling the screen.
    static UIPlacement OfCanvas(const Canvas& canvas);
    // Walks up to the nearest canvas; false when the object is under none.
    static bool Of(const GameObject& object, UIPlacement& placement);
};
}
