#pragma once

#include "engine/UIGraphic.h"

#include <string>

namespace engine
{
enum class FillMethod
{
    None,       // the whole image
    Horizontal, // a share of the width, from the left (origin 0) or the right (origin 1)
    Vertical,   // a share of the height, from the bottom (origin 0) or the top (origin 1)
    Radial360,  // a pie slice starting at the bottom (0), right (1), top (2) or left (3)
};

// A rectangle filled with a sprite tinted by the colour. Sprites are names: the built-in
// shapes ("", "square", "circle", "ring", "soft", "rounded", "frame") or the name of a
// template, whose model is drawn as the icon.
class UIImage : public UIGraphic
{
public:
    static void Describe(ClassBuilder<UIImage>& c);

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f; // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;

    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetFillAmount(float value);
};
}
