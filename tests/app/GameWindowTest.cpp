/*
 * Plays one full round through the scenes the window registers: menu, game setup, battle, frozen
 * result, and back to the setup. The test drives the frames itself and reads the outcome from Info
 * and Time, whose state outlives each scene change. It also replaces the shared settings and the
 * network answer for its duration and puts both back at the end.
 */
#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/GameWindow.h"
#include "app/MenuScene.h"
#include "control/MainMenu.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/UIText.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Time;

namespace
{
Contender& Side(int index) { return *Info::controller->contender[static_cast<std::size_t>(index)]; }
}

// The window's scenes as it registers them: a finished match stays frozen on its result, then
// the menu opens on the game setup with the choices of that match.
TEST(GameWindowTest, TheEndOfAMatchLeadsToTheSetupWindowWithThePreviousChoices)
{
    TemporaryDirectory settings;
    // Keeps the test's settings in a temporary folder, apart from those of whoever runs it.
    engine::Settings::SetShared(std::make_unique<engine::Settings>(settings.Path()));
    std::vector<std::string> problems;
    ASSERT_TRUE(GameWindow::RegisterScenes(problems)) << problems.front();
    engine::AppServices::SetNetworkReachable(false);
    Engine::firstRun = true;
    engine::SceneManager scenes;
    engine::HeadlessDriver driver(scenes);
    ASSERT_TRUE(scenes.LoadNow(MenuScene::index));
    driver.RunFrames(2);
    Info::menu->WindowShow("Gra");
    BattleOptions options;
    options.map = "Forest";
    options.race0 = "Undead";
    // Applied after the setup window is shown and right before GameStart, so the match starts with
    // these choices.
    options.Apply();
    Info::menu->GameStart();
    // The scene change is checked only after two frames, not straight after GameStart.
    driver.RunFrames(2);
    ASSERT_EQ(scenes.CurrentIndex(), BattleScene::index);
    for (const auto& side : Info::controller->contender)
        side->ai.Reset(); // nothing but the rules acts from now on
    driver.RunFrames(30);

    // A copy, not a reference, so the loop stays valid even if a death changes the side's own
    // list.
    const auto buildings = Side(1).armyBuilding;
    for (const auto& building : buildings)
        if (building)
            building->Death();
    driver.RunFrames(1);
    ASSERT_TRUE(Info::gameEnd);
    EXPECT_EQ(Info::controller->result, "Victory");
    const float frozenAt = Time::time();
    driver.RunFrames(60); // a second of the result on screen
    EXPECT_EQ(Time::time(), frozenAt);
    // Leaves the loop as soon as the scene changes; 400 frames cap the wait if it never does.
    EXPECT_TRUE(driver.RunWhile([&scenes] { return scenes.CurrentIndex() == BattleScene::index; }, 400));
    EXPECT_EQ(scenes.CurrentIndex(), MenuScene::index);
    driver.RunFrames(2);

    EXPECT_FALSE(Info::gameEnd);
    // The result screen stopped the clock, so the scale must be back at 1 or the menu would stay
    // frozen.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(Info::menu);
    EXPECT_EQ(Info::menu->windowOld->name, "Gra");
    EXPECT_EQ(Info::menu->canvas->Find("Gra/Sides/Side0/Rasa/Text")->GetComponent<engine::UIText>()->text, "Undead");
    EXPECT_EQ(Info::menu->canvas->Find("Gra/Map/Text")->GetComponent<engine::UIText>()->text, "Forest");
    // Both overrides are shared by the whole process and would otherwise reach later tests.
    engine::AppServices::SetNetworkReachable(std::nullopt);
    engine::Settings::SetShared(nullptr);
}
