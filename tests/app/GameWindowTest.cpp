#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/GameWindow.h"
#include "app/MenuScene.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Time;

namespace
{
Contender& Side(int index) { return *Info::controller->contender[static_cast<std::size_t>(index)]; }
}

// The window's scene 0, until it has a main menu: the end of a match opens a new battle with
// the settings the window started with, whatever the registry holds by then.
TEST(GameWindowTest, TheEndOfAMatchOpensAFreshBattleWithTheSameSettings)
{
    std::vector<std::string> problems;
    ASSERT_TRUE(BattleScene::Register(ROTSOIL_DATA_DIR, problems)) << problems.front();
    engine::AppServices::SetNetworkReachable(false);
    BattleOptions options;
    options.map = "Forest";
    options.race0 = "Undead";
    GameWindow::RegisterRematch(options);
    options.Apply();
    engine::SceneManager scenes;
    engine::HeadlessDriver driver(scenes);
    ASSERT_TRUE(scenes.LoadNow(BattleScene::index));
    for (const auto& side : Info::controller->contender)
        side->ai.Reset(); // nothing but the rules acts from now on
    driver.RunFrames(30);
    Info::mapId = 0; // a later skirmish setting must not leak into the rematch

    const auto buildings = Side(1).armyBuilding; // the planner may have placed one at the start
    for (const auto& building : buildings)
        if (building)
            building->Death();
    driver.RunFrames(1);
    ASSERT_TRUE(Info::gameEnd);
    EXPECT_TRUE(driver.RunWhile([&scenes] { return scenes.CurrentIndex() == BattleScene::index; }, 400));
    EXPECT_EQ(scenes.CurrentIndex(), MenuScene::index);

    EXPECT_FALSE(Info::gameEnd);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Info::mapId, 1);
    EXPECT_EQ(Info::contenderRace[0], 1);
    ASSERT_EQ(Info::controller->contender.size(), 2u);
    EXPECT_TRUE(Info::controller->result.empty());
    EXPECT_FALSE(Side(1).armyBuilding.empty());
    driver.RunFrames(60);
    EXPECT_GT(Time::time(), 0.9f); // it plays
    engine::AppServices::SetNetworkReachable(std::nullopt);
}
