#pragma once

#include "engine/UIGraphic.h"

#include <string>

namespace engine
{
// Where text sits in its rectangle.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A line (or lines, split at '\n') of text in the widget's rectangle.
class UIText : public UIGraphic
{
public:
    static void Describe(ClassBuilder<UIText>& c);

    std::string text;
    int fontSize = 32; // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void SetText(std::string value) { text = std::move(value); }
    // 0 left, 0.5 centre, 1 right; likewise from the bottom upwards.
    Vector2 AlignmentFraction() const;
};
}
