#include "app/BattleScene.h"
#include "app/GameContent.h"
#include "app/GameWindow.h"
#include "app/MenuScene.h"
#include "control/MainMenu.h"
#include "control/Player.h"
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/OffscreenTarget.h"
#include "platform/Screenshot.h"
#include "platform/Window.h"
#include "platform/WindowDriver.h"
#include "support/DisplayNeeded.h"
#include "support/TemporaryDirectory.h"
#include "units/Fabrication.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int windowWidth = 1280;
constexpr int windowHeight = 720;

// The real program in its window under the test's hand: synthetic SDL events go through the
// platform's input like a person's mouse and keyboard. With ROTSOIL_SHOTS set to a folder,
// the pictures taken on the way are saved there (the README's screenshots come from it).
class WindowSmokeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!window.Open("Rotsoil smoke test", windowWidth, windowHeight, true, error))
            GTEST_SKIP() << DisplayNeeded::SkipReason(error);
        engine::Settings::SetShared(std::make_unique<engine::Settings>(settings.Path()));
        engine::AppServices::SetNetworkReachable(false);
        std::vector<std::string> problems;
        ASSERT_TRUE(GameWindow::RegisterScenes(problems)) << problems.front();
        driver = std::make_unique<platform::WindowDriver>(scenes, window);
        ASSERT_TRUE(driver->Initialise(error)) << error;
        driver->Painter().SetTemplates(std::bind_front(&GameContent::Template, &GameContent::Shared()));
        Engine::firstRun = true;
        Engine::scene = MenuScene::index;
        ASSERT_TRUE(scenes.LoadNow(MenuScene::index));
        Frames(3);
    }
    void TearDown() override
    {
        engine::Settings::SetShared(nullptr);
        engine::AppServices::SetNetworkReachable(std::nullopt);
        engine::Time::SetTimeScale(1.0f);
    }

    bool Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            if (!driver->Frame(1.0f / 60.0f))
                return false;
        return true;
    }
    // Engine screen points (lower left origin) to window points (upper left).
    static SDL_Point WindowPoint(Vector2 screen) { return SDL_Point{static_cast<int>(screen.x), windowHeight - static_cast<int>(screen.y)}; }
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static void MouseTo(SDL_Point point)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = point.x;
        event.motion.y = point.y;
        Push(event);
    }
    static void Button(SDL_Point point, Uint8 button, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.x = point.x;
        event.button.y = point.y;
        Push(event);
    }
    // False when the window's loop ended on the way.
    bool Click(SDL_Point point, Uint8 button = SDL_BUTTON_LEFT)
    {
        MouseTo(point);
        Button(point, button, true);
        if (!Frames(1))
            return false;
        Button(point, button, false);
        return Frames(2);
    }
    void Drag(SDL_Point from, SDL_Point to)
    {
        MouseTo(from);
        Button(from, SDL_BUTTON_LEFT, true);
        Frames(1);
        for (int step = 1; step <= 10; ++step) {
            MouseTo(SDL_Point{from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
            Frames(1);
        }
        Button(to, SDL_BUTTON_LEFT, false);
        Frames(2);
    }
    void Key(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Push(event);
        Frames(1);
        event.type = SDL_KEYUP;
        Push(event);
        Frames(2);
    }
    // The middle of a HUD widget, found by its path under the scene's canvas.
    SDL_Point Widget(engine::GameObject& root, const std::string& path)
    {
        engine::GameObject* object = root.Find(path);
        EXPECT_NE(object, nullptr) << path;
        engine::UIPlacement placement;
        if (!object || !engine::UIPlacement::Of(*object, placement))
            return SDL_Point{-1, -1};
        const engine::Rect area = placement.ScreenRect();
        return WindowPoint(Vector2(area.x + area.width / 2, area.y + area.height / 2));
    }
    SDL_Point OnScreen(Vector3 world) const
    {
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return WindowPoint(Vector2(screen.x, screen.y));
    }
    static engine::GameObject& PauseMenu() { return *Info::controller->popupMenu; }

    // The frame as the window shows it, checked for a picture (not one flat colour), and
    // kept when the caller asked for screenshots.
    void Picture(const std::string& name)
    {
        platform::OffscreenTarget target(windowWidth, windowHeight);
        target.Bind();
        driver->Painter().Draw(scenes.Current(), windowWidth, windowHeight);
        std::vector<std::uint8_t> rgba;
        target.ReadPixels(rgba);
        platform::OffscreenTarget::BindWindow();
        const auto [darkest, brightest] = std::minmax_element(rgba.begin(), rgba.end());
        EXPECT_GT(*brightest - *darkest, 100) << name << " is one flat colour";
        if (const char* folder = std::getenv("ROTSOIL_SHOTS")) {
            std::string error;
            EXPECT_TRUE(platform::Screenshot::SavePng(std::string(folder) + "/" + name + ".png", windowWidth, windowHeight, rgba, error)) << error;
        }
    }

    platform::Window window;
    TemporaryDirectory settings;
    engine::SceneManager scenes;
    std::unique_ptr<platform::WindowDriver> driver;
};

TEST_F(WindowSmokeTest, APersonSetsUpABattleCommandsTheArmyBuildsTrainsPausesAndQuits)
{
    MainMenu& menu = *Info::menu;
    Picture("menu");
    Click(Widget(*menu.canvas, "Main/Skirmish"));
    ASSERT_EQ(menu.windowOld->name, "Gra");
    Click(Widget(*menu.canvas, "Gra/Sides/Side1/Typ"));
    Click(Widget(*menu.canvas, "Difficulty/Passive"));
    EXPECT_EQ(Info::aiType, 0);
    Picture("setup");
    Click(Widget(*menu.canvas, "Gra/Start"));
    Frames(3);
    ASSERT_EQ(scenes.CurrentIndex(), BattleScene::index);
    Contender& user = *Info::player->contender;

    // Drag a rectangle around the starting units.
    std::vector<SDL_Point> units;
    for (const auto& unit : user.armyUnit)
        units.push_back(OnScreen(unit->gameObject().position()));
    ASSERT_FALSE(units.empty());
    const auto [left, right] = std::minmax_element(units.begin(), units.end(), [](SDL_Point a, SDL_Point b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(units.begin(), units.end(), [](SDL_Point a, SDL_Point b) { return a.y < b.y; });
    Drag(SDL_Point{left->x - 40, top->y - 40}, SDL_Point{right->x + 40, bottom->y + 40});
    EXPECT_EQ(user.army.size(), user.armyUnit.size());
    Picture("hud-selection");

    // March them a few cells with the right button, onto open ground beside the base.
    const Vector3 before = user.armyUnit[0]->gameObject().position();
    const Vector3 goal = before + Vector3(5.0f, 0.0f, -1.0f);
    Click(OnScreen(goal), SDL_BUTTON_RIGHT);
    Frames(120);
    EXPECT_GT(glm::length(user.armyUnit[0]->gameObject().position() - before), 1.0f);

    // The construction menu, its first building, a place near the base, apply.
    Key(SDLK_b);
    ASSERT_FALSE(user.capability.empty());
    const std::size_t buildings = user.armyBuilding.size();
    Key(SDLK_1);
    ASSERT_TRUE(Info::player->capabilityUse);
    const Vector3 base = user.armyBuilding[0]->gameObject().position();
    for (const Vector3 offset : {Vector3(0, 0, 6), Vector3(6, 0, 0), Vector3(-6, 0, 0), Vector3(0, 0, -6), Vector3(6, 0, 6)}) {
        Click(OnScreen(base + offset));
        if (Info::player->BuildUpdate(Info::player->buildingModel->position()))
            break;
    }
    Picture("hud-placement");
    Key(SDLK_RETURN);
    EXPECT_EQ(user.armyBuilding.size(), buildings + 1);
    EXPECT_FALSE(Info::player->capabilityUse);

    // Select the main building by clicking it and queue its first entry.
    Click(OnScreen(base));
    ASSERT_EQ(Info::player->ui->fabrication.Get(), user.armyBuilding[0]->gameObject().GetComponent<Fabrication>());
    user.resources.gold += 200; // what a few minutes of mining would have brought
    Key(SDLK_1);
    EXPECT_EQ(user.armyBuilding[0]->gameObject().GetComponent<Fabrication>()->queue.size(), 1u) << Info::player->ui->lastMessage;

    // Pause, look, resume; pause again and quit to the menu; quit the program.
    Key(SDLK_ESCAPE);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Picture("pause-menu");
    Click(Widget(PauseMenu(), "Panel/Resume"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Key(SDLK_ESCAPE);
    Click(Widget(PauseMenu(), "Panel/Quit"));
    Frames(3);
    ASSERT_EQ(scenes.CurrentIndex(), MenuScene::index);
    EXPECT_EQ(Info::menu->windowOld->name, "Gra");
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Click(Widget(*Info::menu->canvas, "Main/Quit"))); // the window's loop ends
}
}
