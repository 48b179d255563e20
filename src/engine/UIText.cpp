/*
 * Registers a text's fields, reads anchor names from JSON and turns an anchor into fractions of
 * the rectangle.
 */
#include "engine/UIText.h"

#include "engine/JsonEnum.h"

namespace engine
{
namespace
{
constexpr JsonEnum<TextAnchor, 9> anchorNames({"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight",
                                                "lowerLeft", "lowerCenter", "lowerRight"});
}

void from_json(const nlohmann::json& value, TextAnchor& anchor) { anchor = anchorNames.Read(value); }

void UIText::Describe(ClassBuilder<UIText>& c)
{
    c.Name("UIText").Field("text", &UIText::text).Field("fontSize", &UIText::fontSize).Field("alignment", &UIText::alignment);
    DescribeGraphic(c);
    c.Operation("SetText", &UIText::SetText);
}

Vector2 UIText::AlignmentFraction() const
{
    const int index = static_cast<int>(alignment);
    // Relies on the enum running row by row from the top: MiddleRight is 5, so column 2 gives x 1
    // and row 1 gives y 0.5.
    return Vector2(static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f);
}
}
