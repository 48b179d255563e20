/*
 * Builds a small UI tree under a canvas and checks the pixel rectangles it gets for several window
 * sizes and for a scaled parent. The fixture lays out a panel, a bar stretched inside it and a
 * centred button; each test then asks for placements, which follow the window size in force at
 * that moment. That size is global state, so the fixture sets it back to 1920 x 1080 after each
 * test.
 */
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::UIPlacement;

namespace
{
class RectTransformTest : public ::testing::Test
{
protected:
    RectTransformTest()
    {
        canvasObject.AddComponent<engine::Canvas>();
        // A 200 x 100 panel in the lower right corner, 20 units in from both edges.
        engine::GameObject& panel = scene.CreateObject("Panel", &canvasObject);
        RectTransform& layout = panel.AddComponent<RectTransform>();
        layout.anchorMin = layout.anchorMax = layout.pivot = Vector2(1.0f, 0.0f);
        layout.sizeDelta = Vector2(200.0f, 100.0f);
        layout.SetAnchoredPosition(Vector2(-20.0f, 20.0f));
        // A bar across the bottom of the panel, a quarter of its height.
        bar = &scene.CreateObject("Bar", &panel);
        RectTransform& barLayout = bar->AddComponent<RectTransform>();
        barLayout.anchorMin = Vector2(0.0f, 0.0f);
        barLayout.anchorMax = Vector2(1.0f, 0.25f);
        // The anchors already span the area, so a zero sizeDelta adds nothing: 200 wide and 0.25 *
        // 100 = 25 high.
        barLayout.sizeDelta = Vector2(0.0f);
        // A centred 100 x 50 button.
        button = &scene.CreateObject("Button", &canvasObject);
        button->AddComponent<RectTransform>().sizeDelta = Vector2(100.0f, 50.0f);
        // 270 units above the canvas centre: at 1920 x 1080 the lower edge is 540 + 270 - 25 =
        // 785.
        button->localPosition = Vector3(0.0f, 270.0f, 0.0f);
    }
    ~RectTransformTest() override { Screen::SetSize(1920, 1080); }

    static Rect ScreenRect(const engine::GameObject& object)
    {
        UIPlacement placement;
        EXPECT_TRUE(UIPlacement::Of(object, placement));
        return placement.ScreenRect();
    }

    engine::Scene scene;
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    engine::GameObject* bar = nullptr;
    engine::GameObject* button = nullptr;
};

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(RectTransformTest, AtTheReferenceSizeCanvasUnitsArePixels)
{
    // The panel's right edge is at 1920 - 20 = 1900, so its left edge, and the bar's, is at 1700;
    // y counts up from the bottom.
    ExpectRect(ScreenRect(*bar), Rect{1700.0f, 20.0f, 200.0f, 25.0f});
    ExpectRect(ScreenRect(*button), Rect{910.0f, 785.0f, 100.0f, 50.0f});
}

TEST_F(RectTransformTest, OtherWindowSizesScaleTheLayoutByTheirWidth)
{
    Screen::SetSize(960, 540); // half size: everything halves
    ExpectRect(ScreenRect(*bar), Rect{850.0f, 10.0f, 100.0f, 12.5f});
    ExpectRect(ScreenRect(*button), Rect{455.0f, 392.5f, 50.0f, 25.0f});

    Screen::SetSize(1280, 960); // 4:3: scaled by width, the canvas is taller than 1080 units
    const float s = 1280.0f / 1920.0f;
    ExpectRect(ScreenRect(*bar), Rect{1280.0f - 220.0f * s, 20.0f * s, 200.0f * s, 25.0f * s});
    ExpectRect(ScreenRect(*button), Rect{640.0f - 50.0f * s, 480.0f + 245.0f * s, 100.0f * s, 50.0f * s});
}

TEST_F(RectTransformTest, ScaleAppliesAboutThePivotToTheWholeSubtree)
{
    bar->parent()->localScale = Vector3(0.5f, 0.5f, 1.0f);
    // The pivot at (1900, 20) stays put, so the left edge moves from 1700 to 1900 - 200 * 0.5 =
    // 1800.
    ExpectRect(ScreenRect(*bar), Rect{1800.0f, 20.0f, 100.0f, 12.5f});
}
}
