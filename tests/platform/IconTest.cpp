#include "platform/OffscreenView.h"
#include "platform/Screenshot.h" // DEBUG
#include "support/DisplayNeeded.h"

#include "app/GameContent.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/UIImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;

namespace
{
// A quarter of the reference size: one canvas unit is a quarter pixel.
constexpr int width = 480;
constexpr int height = 270;
constexpr int iconPixels = 100; // 400 canvas units
constexpr int slots = 4;

struct Pixel
{
    int r, g, b;
};

bool Bluish(Pixel p) { return p.b > p.r + 60 && p.b > p.g + 40; }
bool Golden(Pixel p) { return p.r > 170 && p.g > 120 && p.b < p.g - 60; }
bool Silvery(Pixel p) { return p.r > 150 && p.g > 150 && p.b > 150 && std::abs(p.r - p.b) < 40; }
bool Reddish(Pixel p) { return p.r > p.g + 60 && p.r > p.b + 60; }

// Icons of HUD images drawn through the UI renderer from the shipped templates, each image in
// its own slot of a row; the pictures are judged by what they show, not pixel by pixel.
class IconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::string> problems;
        ASSERT_TRUE(GameContent::Shared().Load(ROTSOIL_DATA_DIR, problems)) << problems.front();
        std::string error;
        view = std::make_unique<platform::OffscreenView>();
        if (!view->Open(width, height, error))
            GTEST_SKIP() << DisplayNeeded::SkipReason(error);
        view->Painter().SetTemplates(std::bind_front(&GameContent::Template, &GameContent::Shared()));
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int slot = 0; slot < slots; ++slot) {
            GameObject& button = scene.CreateObject("Slot", &canvas);
            auto& layout = button.AddComponent<engine::RectTransform>();
            layout.sizeDelta = Vector2(400.0f, 400.0f);
            layout.SetAnchoredPosition(Vector2(-720.0f + 480.0f * static_cast<float>(slot), 0.0f));
            images.push_back(&button.AddComponent<engine::UIImage>());
        }
    }
    void TearDown() override { engine::Screen::SetSize(1920, 1080); }

    // Draws the names in the slots, then reads back the picture.
    void Draw(const std::vector<std::string>& names)
    {
        for (std::size_t slot = 0; slot < images.size(); ++slot)
            images[slot]->sprite = slot < names.size() ? names[slot] : "";
        scene.Frame(1.0f / 60.0f, [this] { view->Draw(&scene); });
        view->ReadPixels(pixels);
        std::string e; static int n = 0; platform::Screenshot::SavePng("/tmp/icons" + std::to_string(n++) + ".png", width, height, pixels, e); // DEBUG
    }
    Pixel At(int slot, int x, int y) const // within the slot, y from the top
    {
        const int left = width / 2 + (-720 + 480 * slot) / 4 - iconPixels / 2;
        const int top = height / 2 - iconPixels / 2;
        const std::size_t at = (static_cast<std::size_t>(top + y) * width + static_cast<std::size_t>(left + x)) * 4;
        return Pixel{pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    double Share(int slot, const std::function<bool(Pixel)>& looks) const
    {
        int count = 0;
        for (int y = 0; y < iconPixels; ++y)
            for (int x = 0; x < iconPixels; ++x)
                count += looks(At(slot, x, y)) ? 1 : 0;
        return static_cast<double>(count) / (iconPixels * iconPixels);
    }
    // Colours told apart in steps of 16: a flat tile has a handful, a picture many.
    std::size_t Colours(int slot) const
    {
        std::set<int> seen;
        for (int y = 0; y < iconPixels; ++y)
            for (int x = 0; x < iconPixels; ++x) {
                const Pixel p = At(slot, x, y);
                seen.insert((p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16);
            }
        return seen.size();
    }
    int Differences(int slotA, int slotB, int fromX, int fromY) const
    {
        int count = 0;
        for (int y = fromY; y < iconPixels; ++y)
            for (int x = fromX; x < iconPixels; ++x) {
                const Pixel a = At(slotA, x, y), b = At(slotB, x, y);
                count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
            }
        return count;
    }

    std::unique_ptr<platform::OffscreenView> view;
    engine::Scene scene;
    std::vector<engine::UIImage*> images;
    std::vector<std::uint8_t> pixels;
};

TEST_F(IconTest, UnitsBuildingsResearchAndSpellsShowWhatTheyAre)
{
    struct Case
    {
        const char* name;
        std::function<bool(Pixel)> looks; // the colour the icon must be rich in
        double share;
    };
    const std::vector<Case> cases{
        {"Swordsman", Bluish, 0.03},      // the model in the user's team colour
        {"Barracks", Bluish, 0.02},       //
        {"ArmorLv1", Bluish, 0.1},        // a steel shield
        {"DamageLv1", Silvery, 0.05},     // a sword
        {"GoldExtraction", Golden, 0.15}, // a coin
        {"Sacrifice", Reddish, 0.1},      // a spell's burst in the colour of its particles
    };
    for (std::size_t first = 0; first < cases.size(); first += slots) {
        std::vector<std::string> names;
        for (std::size_t i = first; i < cases.size() && i < first + slots; ++i)
            names.push_back(cases[i].name);
        Draw(names);
        for (std::size_t i = first; i < first + names.size(); ++i) {
            const int slot = static_cast<int>(i - first);
            EXPECT_GT(Share(slot, cases[i].looks), cases[i].share) << cases[i].name;
            EXPECT_GT(Colours(slot), 12u) << cases[i].name << " looks flat";
        }
    }
}

TEST_F(IconTest, AModelIconIsNotTheInitialsTileAndTheLevelOfResearchShows)
{
    Draw({"Swordsman", "Nothing Known", "ArmorLv1", "ArmorLv2"});
    EXPECT_EQ(Share(1, Bluish), 0.0); // initials in the image's white on a dark tile
    EXPECT_GT(Differences(0, 1, 0, 0), iconPixels * iconPixels / 10);
    // Two levels of one research differ in the badge at the lower right, nowhere else.
    EXPECT_GT(Differences(2, 3, iconPixels / 2, iconPixels / 2), 30);
    EXPECT_EQ(Differences(2, 3, 0, 0), Differences(2, 3, iconPixels / 2, iconPixels / 2));
}
}
