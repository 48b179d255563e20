#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

#include <vector>

namespace engine
{
enum class CanvasScaleMode
{
    ScaleWithScreenSize, // a layout made for the reference size keeps its proportions
    ConstantPixelSize,   // one canvas unit is one pixel
};

// The root of a UI drawn over the scene. Its children are laid out in canvas units with the
// origin at the screen's centre; the canvas is as wide (or high, by `matchWidthOrHeight`) as
// the reference size, so a layout made at 1920 x 1080 fits any window.
class Canvas : public Component
{
public:
    static void Describe(ClassBuilder<Canvas>& c);

    Vector2 referenceResolution{1920.0f, 1080.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float matchWidthOrHeight = 0.0f; // 0 fits the width, 1 the height, between blends them
    int sortingOrder = 0;            // canvases draw in ascending order

    void Awake() override;
    void OnDestroy() override;

    float scaleFactor() const; // screen pixels per canvas unit
    Vector2 size() const;      // the whole screen in canvas units

    // Live canvases in drawing order (by sorting order, then by age).
    static void InDrawOrder(std::vector<Canvas*>& canvases);

private:
    static std::vector<Ref<Canvas>>& All();
};
}
