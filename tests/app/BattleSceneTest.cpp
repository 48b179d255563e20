#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Race.h"
#include "engine/AppServices.h"
#include "engine/HeadlessDriver.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Time;

namespace
{
// The real battle scene from the shipped data, with both sides idle.
class BattleSceneTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        std::vector<std::string> problems;
        ASSERT_TRUE(BattleScene::Register(ROTSOIL_DATA_DIR, problems)) << problems.front();
        engine::AppServices::SetNetworkReachable(false);
        engine::SceneManager::Register(0, [](engine::Scene& scene) { scene.CreateObject("Menu"); });
        BattleOptions options;
        options.map = GetParam();
        options.Apply();
        scenes.LoadNow(BattleScene::index);
        for (const auto& side : Info::controller->contender)
            side->ai.Reset(); // both sides idle: nothing but the rules acts
    }
    void TearDown() override
    {
        Time::SetTimeScale(1.0f);
        engine::AppServices::SetNetworkReachable(std::nullopt);
    }

    Contender& Side(int index) { return *Info::controller->contender[static_cast<std::size_t>(index)]; }

    engine::SceneManager scenes;
    engine::HeadlessDriver driver{scenes};
};

TEST_P(BattleSceneTest, SidesStartWithTheirStockMainBuildingAndMapUnits)
{
    ASSERT_EQ(Info::controller->contender.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Contender& side = Side(i);
        EXPECT_EQ(side.contenderId, i);
        ASSERT_EQ(side.armyBuilding.size(), 1u);
        EXPECT_EQ(side.armyBuilding[0]->statistic, &side.race->building[0]);
        EXPECT_EQ(side.foodLimit, side.race->building[0].foodProduction);
        EXPECT_EQ(side.armyUnit.size(), 3u); // two melee units and one ranged unit
    }
    // The computer side's planner spends at its first think, during the start; the user's
    // side shows the starting stock untouched.
    EXPECT_EQ(Side(0).resources.gold, 240);
    EXPECT_EQ(Side(0).resources.wood, 50);
    EXPECT_EQ(Side(0).resources.food, 0);
    EXPECT_TRUE(Side(0).player);
    EXPECT_NE(Side(0).team, Side(1).team);
}

TEST_P(BattleSceneTest, EscapePausesAndResumesGameTimeAndPhysics)
{
    driver.RunFrames(10);
    Data& unit = *Side(0).armyUnit[0];
    const float before = Time::time();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    driver.RunFrames(1);
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    EXPECT_TRUE(Info::controller->pause);
    const float paused = Time::time();
    const Vector3 position = unit.Position();
    driver.RunFrames(60);
    EXPECT_EQ(Time::time(), paused);
    EXPECT_EQ(unit.Position(), position);
    EXPECT_GE(paused, before);

    engine::Input::SetKey(engine::KeyCode::Escape, true);
    driver.RunFrames(1);
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    EXPECT_FALSE(Info::controller->pause);
    driver.RunFrames(30);
    EXPECT_GT(Time::time(), paused);
}

TEST_P(BattleSceneTest, LosingTheLastBuildingEndsTheMatchAndReturnsToTheMenuInRealTime)
{
    Side(1).armyBuilding[0]->Death();
    driver.RunFrames(1);
    EXPECT_TRUE(Info::gameEnd);
    EXPECT_EQ(Info::controller->result, "Victory");
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // A second elimination after the end changes nothing.
    Side(0).armyBuilding[0]->Death();
    driver.RunFrames(1);
    EXPECT_EQ(Info::controller->result, "Victory");

    driver.RunFrames(170); // under 3 s of real time
    EXPECT_EQ(scenes.CurrentIndex(), BattleScene::index);
    driver.RunFrames(20);
    EXPECT_EQ(scenes.CurrentIndex(), 0);
}

TEST_P(BattleSceneTest, TheUsersDefeatShowsDefeatEvenWithUnitsStanding)
{
    Side(0).armyBuilding[0]->Death();
    driver.RunFrames(1);
    EXPECT_TRUE(Info::gameEnd);
    EXPECT_EQ(Info::controller->result, "Defeat");
    EXPECT_FALSE(Side(0).armyUnit.empty());
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleSceneTest, ::testing::Values("Wasteland", "Forest"));
}
