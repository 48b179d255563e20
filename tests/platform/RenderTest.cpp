/*
 * Draws small scenes into an offscreen view and judges them by the pixels that come back. The
 * fixture builds one field of ground, sun, camera and two units; a test changes it, calls Draw to
 * run a frame and read the pixels, then counts or samples colours. All pictures look at the
 * fixture's single pixel buffer, so a picture has to be checked, or the buffer copied, before the
 * next Draw. Where the pixels can't tell how something was drawn, the tests also read the
 * painter's instance count or a model's visibility.
 */
#include "platform/OffscreenView.h"
#include "platform/StillCasters.h"
#include "support/DisplayNeeded.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Light.h"
#include "engine/MaterialLibrary.h"
#include "engine/ModelRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Colour;
using engine::GameObject;

namespace
{
// The size is small to keep frames quick, and the tests' pixel thresholds are fractions of its
// 76800 pixels.
constexpr int width = 320;
constexpr int height = 240;

struct Pixel
{
    int r, g, b;
};

// A picture read back from the renderer, with counts of pixels by what they look like:
// lighting changes brightness, so colours are told apart by which channel leads.
class Picture
{
public:
    // Keeps a reference to the buffer and copies nothing, so the vector must outlive the picture,
    // and new contents show through it.
    Picture(const std::vector<std::uint8_t>& rgba) : rgba(rgba) {}

    // Four bytes make a pixel and rows follow each other from the top: (170, 70) starts at byte
    // (70 * 320 + 170) * 4 = 90280. The index is not checked, so x must lie in 0 to 319 and y in 0
    // to 239.
    Pixel At(int x, int y) const // y from the top
    {
        const std::size_t at = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
        return Pixel{rgba[at], rgba[at + 1], rgba[at + 2]};
    }
    // The right bound is exclusive, so 0 to width / 2 and width / 2 to width split the picture
    // without sharing a column.
    int Count(const std::function<bool(Pixel)>& looks, int left = 0, int right = width) const
    {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = left; x < right; ++x)
                count += looks(At(x, y)) ? 1 : 0;
        return count;
    }

private:
    const std::vector<std::uint8_t>& rgba;
};

// The margins leave room for shading. TestBlue is about (25, 51, 242) at full brightness; dimmed
// to a third it is about (8, 17, 81), which still leads red by more than 60 and green by more than
// 40.
bool Bluish(Pixel p) { return p.b > p.r + 60 && p.b > p.g + 40; }
bool Reddish(Pixel p) { return p.r > p.g + 60 && p.r > p.b + 60; }
// The ground's green is about (64, 178, 51), a weaker lead than the units' colours have, hence the
// smaller margin of 25. Deep shadow can fall below it, so the shadow tests use looser conditions
// of their own.
bool Greenish(Pixel p) { return p.g > p.r + 25 && p.g > p.b + 25; }

// Holds the view, the field and the last pixels for one test. GoogleTest makes a new fixture for
// each test, so changes to the scene don't carry over, while static state such as the screen size
// does.
class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        view = std::make_unique<platform::OffscreenView>();
        // A skip returns from SetUp at once and the test body is not run, so the null object
        // pointers are never followed on a machine without a display.
        if (!view->Open(width, height, error))
            GTEST_SKIP() << DisplayNeeded::SkipReason(error);
        // The materials must have their names before a unit that refers to them is drawn.
        engine::MaterialLibrary::Define("TestBlue", Colour(0.1f, 0.2f, 0.95f, 1.0f));
        engine::MaterialLibrary::Define("TestRed", Colour(0.95f, 0.1f, 0.08f, 1.0f));
        BuildField();
    }
    // Runs after a skipped test too. The screen size is static and would otherwise reach later
    // tests in the same process.
    void TearDown() override { engine::Screen::SetSize(1920, 1080); }

    // Green ground seen from above and behind, a blue unit on the left, a red one on the right.
    void BuildField()
    {
        GameObject& sunObject = scene.CreateObject("Sun");
        // LookAt takes a point. The sun is given no position of its own, so the point also reads
        // as the direction of its light.
        sunObject.LookAt(Vector3(0.5f, -1.0f, -0.4f));
        sun = &sunObject.AddComponent<engine::Light>();

        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.localPosition = Vector3(0.0f, 6.0f, -6.0f);
        cameraObject.LookAt(Vector3(0.0f, 0.0f, 0.0f));
        cameraObject.AddComponent<engine::Camera>();

        ground = &scene.CreateObject("Ground");
        // A quarter turn about x lays the upright sprite flat: its local y axis becomes the
        // world's z axis, so the x and y scales become width and depth.
        ground->localRotation = glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f));
        ground->localScale = Vector3(40.0f, 40.0f, 1.0f);
        ground->AddComponent<engine::SpriteRenderer>().colour = Colour(0.25f, 0.7f, 0.2f, 1.0f);

        blue = &Unit("Blue", Vector3(-1.5f, 0.0f, 0.0f), "TestBlue");
        red = &Unit("Red", Vector3(1.5f, 0.0f, 0.0f), "TestRed");
    }

    // The foot stands at the given position, because the capsule is 1.8 high and its centre is
    // lifted by half of that, 0.9. The part is marked as team coloured, so the material decides
    // its colour.
    GameObject& Unit(const std::string& name, Vector3 position, const std::string& material)
    {
        GameObject& unit = scene.CreateObject(name);
        unit.localPosition = position;
        auto& model = unit.AddComponent<engine::ModelRenderer>();
        model.material = material;
        engine::ModelPart body;
        body.shape = engine::PrimitiveShape::Capsule;
        body.size = Vector3(0.9f, 1.8f, 0.9f);
        body.offset = Vector3(0.0f, 0.9f, 0.0f);
        body.teamColour = true;
        model.parts.push_back(body);
        return unit;
    }

    Picture picture() const { return Picture(pixels); } // the last drawn
    // Drawing happens inside the scene's frame, and the pixels are read once the frame is over.
    // The returned picture shows the shared buffer, so the next Draw replaces what it shows.
    Picture Draw()
    {
        scene.Frame(1.0f / 60.0f, [this] { view->Draw(&scene); });
        view->ReadPixels(pixels);
        return Picture(pixels);
    }

    // Declared before the scene, so it is destroyed after it.
    std::unique_ptr<platform::OffscreenView> view;
    engine::Scene scene;
    engine::Light* sun = nullptr;
    GameObject* ground = nullptr;
    GameObject* blue = nullptr;
    GameObject* red = nullptr;
    // Overwritten by each Draw; a test comparing two pictures pixel by pixel has to copy it in
    // between.
    std::vector<std::uint8_t> pixels;
};

// Each unit must fill more than 768 pixels, a hundredth of the picture, in its own half and none
// in the other. The zero counts are what would catch a mirrored picture.
TEST_F(RenderTest, ThePictureShowsTheGroundAndBothTeamColoursWhereTheUnitsStand)
{
    const Picture picture = Draw();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height * 4));
    const int all = width * height;
    EXPECT_GT(picture.Count(Greenish), all / 2);
    EXPECT_GT(picture.Count(Bluish, 0, width / 2), all / 100);
    EXPECT_GT(picture.Count(Reddish, width / 2, width), all / 100);
    EXPECT_EQ(picture.Count(Bluish, width / 2, width), 0);
    EXPECT_EQ(picture.Count(Reddish, 0, width / 2), 0);
    EXPECT_TRUE(blue->GetComponent<engine::ModelRenderer>()->isVisible());
}

// Only the red unit's material changes, so blue in the right half can come from nothing else.
TEST_F(RenderTest, SwappingTheMaterialRecoloursTheTeamParts)
{
    red->GetComponent<engine::ModelRenderer>()->SetMaterial("TestBlue");
    const Picture picture = Draw();
    EXPECT_EQ(picture.Count(Reddish), 0);
    EXPECT_GT(picture.Count(Bluish, width / 2, width), width * height / 100);
}

// Covers both ways of hiding: the whole object switched off, and only its renderer. Neither may
// leave a single pixel of its colour.
TEST_F(RenderTest, HiddenObjectsAndSwitchedOffRenderersAreNotDrawn)
{
    blue->SetActive(false);
    red->GetComponent<engine::ModelRenderer>()->enabled = false;
    const Picture picture = Draw();
    EXPECT_EQ(picture.Count(Bluish), 0);
    EXPECT_EQ(picture.Count(Reddish), 0);
}

// The blue unit stays in place as a control: without it, a visibility that was false for
// everything would pass.
TEST_F(RenderTest, AModelOutOfTheCamerasViewIsNotVisible)
{
    red->localPosition = Vector3(0.0f, 0.0f, -30.0f); // behind the camera
    Draw();
    EXPECT_FALSE(red->GetComponent<engine::ModelRenderer>()->isVisible());
    EXPECT_TRUE(blue->GetComponent<engine::ModelRenderer>()->isVisible());
}

TEST_F(RenderTest, TheSunCastsShadowsOnlyWhileItsShadowsAreOn)
{
    // In the units' shadows the green ground is much darker than where the sun reaches it. A
    // sun low enough for all of the ground to take the shadow map's lookup must leave it
    // unshadowed too.
    const auto shadedGround = [](const Picture& picture) {
        int lit = 0;
        // Count serves here as a walk over the pixels: the predicate notes the brightest green and
        // returns false, so its result is of no use. With a brightest green of 150, the second
        // pass counts green-led pixels of 139 and below.
        picture.Count([&lit](Pixel p) {
            lit = Greenish(p) ? std::max(lit, p.g) : lit;
            return false;
        });
        return picture.Count([lit](Pixel p) { return p.g > p.r && p.g > p.b && p.g + 10 < lit; }); // flat ground is lit alike all over
    };
    // A unit 1.8 high throws a shadow about 1.15 long under the first sun and about 12.5 under the
    // second, whose direction falls only 0.15 for 1.04 across.
    for (const Vector3 towards : {Vector3(0.5f, -1.0f, -0.4f), Vector3(1.0f, -0.15f, 0.3f)}) {
        SCOPED_TRACE(towards.y);
        sun->gameObject().LookAt(towards);
        sun->shadows = true;
        const int withShadows = shadedGround(Draw());
        sun->shadows = false;
        const int without = shadedGround(Draw());
        EXPECT_GT(withShadows, width * height / 200);
        // Some pixels, such as the edges of the units, may look like dim green even without
        // shadows, so a tenth is allowed instead of zero.
        EXPECT_LT(without, withShadows / 10);
    }
}

TEST_F(RenderTest, CanvasImagesAreLaidOutAtTheReferenceSizeAndCutByTheirFill)
{
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // At 320 x 240 the 1920-unit canvas is 1440 units high: a 960 x 720 image centred at
    // (480, 0) covers the right half of the picture, from 60 to 180 down.
    GameObject& panel = scene.CreateObject("Panel", &canvas);
    auto& layout = panel.AddComponent<engine::RectTransform>();
    layout.sizeDelta = Vector2(960.0f, 720.0f);
    layout.SetAnchoredPosition(Vector2(480.0f, 0.0f));
    auto& image = panel.AddComponent<engine::UIImage>();
    image.colour = Colour(1.0f, 0.0f, 1.0f, 1.0f);
    // No colour in the field is strong in both red and blue, so the count holds the panel alone.
    const auto magenta = [](Pixel p) { return p.r > 240 && p.b > 240 && p.g < 20; };

    Picture whole = Draw();
    // The points lie ten pixels either side of the panel's edges: two just inside opposite
    // corners, one left of it and one above it. The area allows 400 pixels of rounding along the
    // edges.
    EXPECT_TRUE(magenta(whole.At(170, 70)));
    EXPECT_TRUE(magenta(whole.At(310, 170)));
    EXPECT_FALSE(magenta(whole.At(150, 120)));
    EXPECT_FALSE(magenta(whole.At(240, 50)));
    EXPECT_NEAR(whole.Count(magenta), 160 * 120, 400);

    image.fillMethod = engine::FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    // A quarter of the 160 columns remains, 40 by 120 pixels.
    EXPECT_NEAR(Picture(Draw()).Count(magenta), 40 * 120, 200);

    // A quarter of a pie starting at the top and turning clockwise covers the upper right.
    image.fillMethod = engine::FillMethod::Radial360;
    image.fillOrigin = 2;
    // The fill amount is still 0.25. The pie's centre is the panel's, at (240, 120), so the
    // quarter spans 80 by 60 pixels, and the three points sample the upper right, upper left and
    // lower right.
    Picture pie = Draw();
    EXPECT_TRUE(magenta(pie.At(280, 80)));
    EXPECT_FALSE(magenta(pie.At(200, 80)));
    EXPECT_FALSE(magenta(pie.At(280, 160)));
    EXPECT_NEAR(pie.Count(magenta), 80 * 60, 300);
}
}

TEST_F(RenderTest, SomethingAboveAndOutOfSightStillCastsItsShadowIntoSight)
{
    // A slab high over the ground beyond the top of the picture, the sun behind it: its
    // shadow falls towards the camera, on the ground in sight.
    sun->gameObject().LookAt(Vector3(0.0f, -1.0f, -1.0f));
    GameObject& slab = scene.CreateObject("Slab");
    auto& model = slab.AddComponent<engine::ModelRenderer>();
    engine::ModelPart board;
    board.size = Vector3(6.0f, 0.5f, 6.0f);
    board.colour = Colour(0.5f, 0.5f, 0.5f, 1.0f);
    model.parts.push_back(board);
    const auto shaded = [](Pixel p) { return p.g > p.r && p.g > p.b && p.g < 110; };

    // The slab is in the scene for both counts and only its place differs, so the difference
    // leaves out the shadows of the units themselves.
    slab.localPosition = Vector3(200.0f, 8.0f, 14.0f); // far from everything
    const int without = Picture(Draw()).Count(shaded);
    slab.localPosition = Vector3(0.0f, 8.0f, 14.0f);
    const int with = Picture(Draw()).Count(shaded);
    // The slab must be out of the camera's view, or the test would not show that casters are
    // chosen apart from what the camera sees.
    EXPECT_FALSE(model.isVisible());
    EXPECT_GT(with, without + width * height / 50);
}

namespace
{
// The same turn as the fixture's ground, so that a square with it is parallel to the ground.
const auto squareOnTheGround = glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f));

// Returns the sprite so that a test can go on changing it after it has been drawn.
engine::SpriteRenderer& Square(engine::Scene& scene, Vector3 position, Quaternion rotation, Colour colour)
{
    GameObject& object = scene.CreateObject("Square");
    object.localPosition = position;
    object.localRotation = rotation;
    object.localScale = Vector3(2.0f, 2.0f, 1.0f);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.colour = colour;
    return sprite;
}
}

TEST_F(RenderTest, SquaresLyingOnTheGroundAreDrawnAsOneQuadThatFollowsEveryChangeOfThem)
{
    // With the units gone the ground and the squares are all there is to draw, which makes the
    // instance count exact.
    blue->SetActive(false);
    red->SetActive(false);
    const Colour redColour(0.9f, 0.1f, 0.1f, 1.0f), blueColour(0.1f, 0.1f, 0.9f, 1.0f);
    engine::SpriteRenderer& left = Square(scene, Vector3(-2.0f, 0.01f, 0.0f), squareOnTheGround, redColour);
    Square(scene, Vector3(2.0f, 0.01f, 0.0f), squareOnTheGround, blueColour);
    const int some = width * height / 50;

    const Picture both = Draw();
    EXPECT_EQ(view->Painter().Scene().LastFrame().instances, 1); // the ground with both squares
    EXPECT_GT(both.Count(Reddish, 0, width / 2), some);
    EXPECT_GT(both.Count(Bluish, width / 2, width), some);
    EXPECT_EQ(both.Count(Reddish, width / 2, width) + both.Count(Bluish, 0, width / 2), 0);

    // The field is set directly and nobody tells the painter, so it has to notice the change by
    // itself; the same goes for the switch and the move below.
    left.colour = blueColour;
    const Picture recoloured = Draw();
    EXPECT_EQ(recoloured.Count(Reddish), 0);
    EXPECT_GT(recoloured.Count(Bluish, 0, width / 2), some);

    left.enabled = false;
    const Picture switchedOff = Draw();
    EXPECT_EQ(switchedOff.Count(Bluish, 0, width / 2), 0);
    EXPECT_GT(switchedOff.Count(Bluish, width / 2, width), some);

    // The square is blue by now, so it is blue that must be gone from the left half once it has
    // moved away.
    left.enabled = true;
    left.gameObject().localPosition = Vector3(-2.0f, 0.01f, 30.0f); // beyond the picture's top
    EXPECT_EQ(Picture(Draw()).Count(Bluish, 0, width / 2), 0);
}

// Each case misses lying flat, square and close to the ground in some way, and each must come out
// as a second instance beside the ground while still being seen.
TEST_F(RenderTest, SquaresNotLyingFlatOnTheGroundAreDrawnAsThemselves)
{
    blue->SetActive(false);
    red->SetActive(false);
    const struct
    {
        const char* name;
        Vector3 position;
        Quaternion rotation;
    } cases[] = {
        {"standing", Vector3(0.0f, 1.0f, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)},
        {"lying above the ground", Vector3(0.0f, 1.0f, 0.0f), squareOnTheGround},
        {"lying turned", Vector3(0.0f, 0.01f, 0.0f), glm::angleAxis(glm::radians(30.0f), Vector3(0.0f, 1.0f, 0.0f)) * squareOnTheGround},
        {"tilted", Vector3(0.0f, 0.01f, 0.0f), glm::angleAxis(glm::radians(60.0f), Vector3(1.0f, 0.0f, 0.0f))},
    };
    for (const auto& square : cases) {
        SCOPED_TRACE(square.name);
        engine::SpriteRenderer& sprite = Square(scene, square.position, square.rotation, Colour(0.9f, 0.1f, 0.1f, 1.0f));
        const Picture picture = Draw();
        EXPECT_EQ(view->Painter().Scene().LastFrame().instances, 2);
        EXPECT_GT(picture.Count(Reddish), width * height / 100);
        // Squares of earlier rounds would add to the next round's instance count.
        sprite.gameObject().SetActive(false);
    }
}

TEST_F(RenderTest, AThinBoxLyingOnTheGroundIsPaintedIntoItUnlessItCastsAShadow)
{
    // As the map lays its soil: quarter tiles a hundredth of a unit thick, turned to lie flat.
    blue->SetActive(false);
    red->SetActive(false);
    GameObject& tile = scene.CreateObject("Soil");
    tile.localPosition = Vector3(-2.0f, 0.0f, 0.0f);
    tile.localRotation = squareOnTheGround;
    auto& model = tile.AddComponent<engine::ModelRenderer>();
    model.castShadows = false;
    engine::ModelPart slab;
    slab.size = Vector3(2.0f, 2.0f, 0.01f);
    // The turn points local z down, so this offset lifts the slab by 0.0025: it reaches from
    // 0.0025 below the ground to 0.0075 above it.
    slab.offset = Vector3(0.0f, 0.0f, -0.0025f);
    slab.colour = Colour(0.9f, 0.1f, 0.1f, 1.0f);
    model.parts.push_back(slab);

    const Picture painted = Draw();
    EXPECT_EQ(view->Painter().Scene().LastFrame().instances, 1);
    EXPECT_GT(painted.Count(Reddish, 0, width / 2), width * height / 50);
    EXPECT_EQ(painted.Count(Reddish, width / 2, width), 0);

    // Nothing but the flag changes, so the second instance is due to the shadow alone.
    model.castShadows = true;
    const Picture itself = Draw();
    EXPECT_EQ(view->Painter().Scene().LastFrame().instances, 2);
    EXPECT_GT(itself.Count(Reddish, 0, width / 2), width * height / 50);
}

TEST_F(RenderTest, EveryCopyOfAPartIsDrawnAtItsOwnPlaceAfterItsBatchHasGrown)
{
    // The first frame sizes the capsules' batch for the two units; the dozen added then make
    // it grow, and each of them must still show where it stands, not where another does.
    Draw();
    blue->SetActive(false);
    red->SetActive(false);
    std::vector<GameObject*> units;
    // Columns stand at x = -3, -1, 1 and 3, rows at z = -2, 1 and 4, so no two units share a
    // place.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            units.push_back(&Unit("Red", Vector3(-3.0f + 2.0f * static_cast<float>(column), 0.0f, -2.0f + 3.0f * static_cast<float>(row)), "TestRed"));
    const Picture picture = Draw();
    const auto& camera = *scene.Find("Camera")->GetComponent<engine::Camera>();
    for (GameObject* unit : units) {
        // Aims at the middle of the capsule, 0.9 above its foot. Viewport y runs from the bottom
        // and picture y from the top, hence the flip: (0.5, 0.25) becomes pixel (160, 180).
        const Vector3 seen = camera.WorldToViewportPoint(unit->localPosition + Vector3(0.0f, 0.9f, 0.0f));
        const int x = static_cast<int>(seen.x * width);
        const int y = static_cast<int>((1.0f - seen.y) * height);
        // Has to stop the test and not just report, since At reads without checking its range.
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << "unit at " << unit->localPosition.x << ", " << unit->localPosition.z;
        EXPECT_TRUE(Reddish(picture.At(x, y))) << "unit at " << unit->localPosition.x << ", " << unit->localPosition.z;
    }
}

namespace
{
// The foot is at the given point, as the stick is lifted by half its height. The shadow tests work
// out the shadow's length from that height.
GameObject& Pole(engine::Scene& scene, Vector3 foot, float height)
{
    GameObject& pole = scene.CreateObject("Pole");
    pole.localPosition = foot;
    engine::ModelPart stick;
    stick.size = Vector3(0.3f, height, 0.3f);
    stick.offset = Vector3(0.0f, height * 0.5f, 0.0f);
    stick.colour = Colour(0.5f, 0.5f, 0.5f, 1.0f);
    pole.AddComponent<engine::ModelRenderer>().parts.push_back(stick);
    return pole;
}
}

TEST_F(RenderTest, AShadowOnTheGroundDarkensItAllAlongAndGroundFarFromEveryCasterIsLitAsWithoutShadows)
{
    // A low sun from the left throws a pole's shadow far to the right, across tiles of the
    // picture the pole itself is not in, and leaves the ground beyond it alone.
    blue->SetActive(false);
    red->SetActive(false);
    sun->gameObject().LookAt(Vector3(1.0f, -0.45f, 0.0f));
    const struct
    {
        const char* name;
        Vector3 foot;
    } cases[] = {{"in sight", Vector3(-3.5f, 0.0f, 0.0f)}, {"out of sight", Vector3(-9.5f, 0.0f, 0.0f)}};
    const auto& camera = *scene.Find("Camera")->GetComponent<engine::Camera>();
    // A lambda that returns a value can't use ASSERT, so the clamp keeps the read inside the
    // picture and the EXPECT reports a point that needed it.
    const auto pixelAt = [&](const Picture& picture, Vector3 point) {
        const Vector3 seen = camera.WorldToViewportPoint(point);
        const int x = std::clamp(static_cast<int>(seen.x * width), 0, width - 1), y = std::clamp(static_cast<int>((1.0f - seen.y) * height), 0, height - 1);
        EXPECT_TRUE(x == static_cast<int>(seen.x * width) && y == static_cast<int>((1.0f - seen.y) * height)) << "out of the picture";
        return picture.At(x, y);
    };
    constexpr float poleHeight = 3.0f;
    // The sun falls 0.45 for each unit across, so a pole 3 high throws a shadow about 6.67 long:
    // from x = -3.5 to about 3.17, or from -9.5 to about -2.83.
    const float shadowLength = poleHeight / 0.45f;
    for (const auto& pole : cases) {
        SCOPED_TRACE(pole.name);
        GameObject& caster = Pole(scene, pole.foot, poleHeight);
        sun->shadows = true;
        Draw();
        // A copy, because the Draw without shadows below overwrites the buffer and both pictures
        // are compared.
        const std::vector<std::uint8_t> withShadows = pixels;
        const Picture shadowed(withShadows);
        sun->shadows = false;
        const Picture plain = Draw();
        for (const float along : {0.6f, 0.75f, 0.9f}) {
            const Vector3 inShadow = pole.foot + Vector3(shadowLength * along, 0.0f, 0.0f);
            EXPECT_LT(pixelAt(shadowed, inShadow).g + 40, pixelAt(plain, inShadow).g) << along << " of the way along the shadow";
        }
        // These points lie at least 2.5 units to the side of the shadow's line. Their colour must
        // match exactly: even a slight darkening from the shadow lookup fails.
        for (const Vector3 far : {Vector3(4.0f, 0.0f, 3.0f), Vector3(-4.0f, 0.0f, -2.5f), Vector3(4.5f, 0.0f, -3.0f)}) {
            const Pixel lit = pixelAt(shadowed, far), alone = pixelAt(plain, far);
            EXPECT_TRUE(lit.r == alone.r && lit.g == alone.g && lit.b == alone.b) << "ground at " << far.x << ", " << far.z;
        }
        // Leaves the next round with only its own pole.
        caster.SetActive(false);
    }
}

TEST_F(RenderTest, AShadowFollowsItsCasterWhenItMovesGoesOrTheSunTurnsAfterItStoodStill)
{
    // Casters that stand still long enough have their shadow kept from frame to frame; it
    // must follow them, and the sun, at once. The shadows fall on a low platform, which takes
    // the shadow map's lookup wherever it is (the ground takes it only near this frame's
    // casters, so it would not show a shadow left behind).
    blue->SetActive(false);
    red->SetActive(false);
    sun->gameObject().LookAt(Vector3(1.0f, -0.45f, 0.0f));
    GameObject& platform = scene.CreateObject("Platform");
    engine::ModelPart slab;
    slab.size = Vector3(16.0f, 0.1f, 10.0f);
    slab.offset = Vector3(0.0f, 0.05f, 1.0f);
    slab.colour = Colour(0.8f, 0.8f, 0.8f, 1.0f);
    platform.AddComponent<engine::ModelRenderer>().parts.push_back(slab);
    const auto& camera = *scene.Find("Camera")->GetComponent<engine::Camera>();
    sun->shadows = false;
    Draw();
    // Copied once, before the pole exists and with shadows off, as the reference for every later
    // check.
    const std::vector<std::uint8_t> plainPixels = pixels;
    const Picture plain(plainPixels);
    sun->shadows = true;
    // Compares the last drawn frame with the reference, so a Draw has to come first. The point is
    // raised by 0.1 to the platform's top, and its green must have dropped by more than 40.
    const auto darkened = [&](Vector3 point) {
        const Vector3 seen = camera.WorldToViewportPoint(point + Vector3(0.0f, slab.size.y, 0.0f)); // on the platform
        const int x = static_cast<int>(seen.x * width), y = static_cast<int>((1.0f - seen.y) * height);
        return picture().At(x, y).g + 40 < plain.At(x, y).g;
    };
    // Twice the still count, so that the shadow is surely a kept one before the test disturbs it.
    // Each disturbance then gets a single frame to show.
    const auto standStill = [&] {
        for (int frame = 0; frame < 2 * platform::StillCasters::stillFor; ++frame)
            Draw();
    };
    // Half way along the shadow of a pole 3 high at x = -3.5, the sun from the left.
    const Vector3 first(-3.5f, 0.0f, 0.0f), second(-3.5f, 0.0f, 2.5f), alongTheShadow(3.3f, 0.0f, 0.0f);
    GameObject& pole = Pole(scene, first, 3.0f);
    standStill();
    EXPECT_TRUE(darkened(first + alongTheShadow));

    // A move of 2.5 sideways takes the shadow, 0.3 wide, wholly off its old line, so the old and
    // new points can't both be dark by overlap.
    pole.localPosition = second;
    Draw();
    EXPECT_FALSE(darkened(first + alongTheShadow)) << "the shadow stayed behind";
    EXPECT_TRUE(darkened(second + alongTheShadow)) << "the shadow did not come along";

    standStill();
    // Only the sideways part is reversed. The sun keeps its height, so the flat platform is lit at
    // the same angle and the reference still holds; the new point, x = -6.8, is still on the
    // platform, which reaches to -8.
    sun->gameObject().LookAt(Vector3(-1.0f, -0.45f, 0.0f));
    Draw();
    EXPECT_FALSE(darkened(second + alongTheShadow)) << "the shadow did not turn with the sun";
    EXPECT_TRUE(darkened(second - alongTheShadow)) << "the shadow did not turn with the sun";

    standStill();
    pole.SetActive(false);
    Draw();
    EXPECT_FALSE(darkened(second - alongTheShadow)) << "the shadow outlived its caster";
}
