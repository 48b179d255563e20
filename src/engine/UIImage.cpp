/*
 * Registers an image's fields and operations, translates fill method names from JSON, and limits
 * the fill share.
 */
#include "engine/UIImage.h"

#include "engine/JsonEnum.h"

#include <algorithm>

namespace engine
{
namespace
{
// Names follow the order of FillMethod's values and must be kept in step with it.
constexpr JsonEnum<FillMethod, 4> fillNames({"none", "horizontal", "vertical", "radial360"});
}

void from_json(const nlohmann::json& value, FillMethod& method) { method = fillNames.Read(value); }

void UIImage::Describe(ClassBuilder<UIImage>& c)
{
    c.Name("UIImage")
        .Field("sprite", &UIImage::sprite)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillClockwise", &UIImage::fillClockwise);
    DescribeGraphic(c);
    c.Operation("SetSprite", &UIImage::SetSprite).Operation("SetFillAmount", &UIImage::SetFillAmount);
}

// 1.4 becomes 1 and -0.2 becomes 0; a value written straight to fillAmount isn't limited.
void UIImage::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }
}
