/*
 * Keeps a list of awake canvases and converts between screen pixels and canvas units. Awake adds a
 * canvas to the shared list and OnDestroy takes it out. InDrawOrder sorts the live ones into the
 * caller's vector. The size in canvas units is the screen size divided by scaleFactor, so both
 * follow the current screen size on each call.
 */
#include "engine/Canvas.h"

#include "engine/JsonEnum.h"
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr JsonEnum<CanvasScaleMode, 2> scaleModeNames({"scaleWithScreenSize", "constantPixelSize"});
}

void from_json(const nlohmann::json& value, CanvasScaleMode& mode) { mode = scaleModeNames.Read(value); }

void Canvas::Describe(ClassBuilder<Canvas>& c)
{
    c.Name("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

std::vector<Ref<Canvas>>& Canvas::All()
{
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

void Canvas::Awake() { All().emplace_back(this); }

void Canvas::OnDestroy()
{
    // Expired references go in the same pass, so the list does not grow with canvases that are
    // already gone.
    std::erase_if(All(), [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

float Canvas::scaleFactor() const
{
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps the factor between the two fits for any aspect ratio.
    const float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1920 x 1080 reference, a 960 x 1080 screen and a match of 0.5, byWidth is -1 and
    // byHeight is 0, so the factor is 2^-0.5, about 0.71.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vector2 Canvas::size() const { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor(); }

void Canvas::InDrawOrder(std::vector<Canvas*>& canvases)
{
    std::erase_if(All(), [](const Ref<Canvas>& canvas) { return !canvas; });
    canvases.clear();
    for (const Ref<Canvas>& canvas : All())
        canvases.push_back(canvas.Get());
    // The sort must be stable: canvases with equal sortingOrder then keep the list's order, which
    // is the order they awoke in.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}
}
