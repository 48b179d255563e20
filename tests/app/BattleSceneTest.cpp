/*
 * Runs the battle scene headlessly on each of two maps and checks its opening state, pausing and
 * speed, the end of a match, and the wiring of the HUD. Each test starts from a scene opened by
 * SetUp, moves it on with driver.RunFrames or calls an operation directly, and reads the outcome
 * from shared state such as Info::controller, Info::gameEnd and Time. That state lies outside the
 * fixture, so TearDown closes the battle after each test.
 */
#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "control/Player.h"
#include "control/UI.h"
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
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

#include "support/ShippedBattle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Time;

namespace
{
// The real battle scene from the shipped data, with both sides idle.
class BattleSceneTest : public ::testing::TestWithParam<const char*>
{
protected:
    // GetParam is the map name from the suite instantiation at the end; the other options keep
    // their defaults. A fatal failure here makes GoogleTest skip the test body, so the bodies use
    // Info::controller without checking it first.
    void SetUp() override
    {
        BattleOptions options;
        options.map = GetParam();
        std::string problem;
        ASSERT_TRUE(ShippedBattle::Open(scenes, options, problem)) << problem;
    }
    void TearDown() override { ShippedBattle::Close(); }

    // The index is a position in the contender list; the first test checks that it equals
    // contenderId. Side 0 is the user's, side 1 the computer's.
    Contender& Side(int index) { return *Info::controller->contender[static_cast<std::size_t>(index)]; }

    // Must stay above driver, which is built from it: members are constructed in declaration order
    // and destroyed in reverse.
    engine::SceneManager scenes;
    engine::HeadlessDriver driver{scenes};
};

TEST_P(BattleSceneTest, SidesStartWithTheirStockMainBuildingAndMapUnits)
{
    // Fatal, because the loop below indexes both sides.
    ASSERT_EQ(Info::controller->contender.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Contender& side = Side(i);
        EXPECT_EQ(side.contenderId, i);
        ASSERT_EQ(side.armyBuilding.size(), 1u);
        // Compares addresses, not contents: the building must point at the first entry of its
        // race's own table, and an equal copy would fail.
        EXPECT_EQ(side.armyBuilding[0]->statistic, &side.race->building[0]);
        EXPECT_EQ(side.foodLimit, side.race->building[0].foodProduction);
        EXPECT_EQ(side.armyUnit.size(), 3u); // two melee units and one ranged unit
    }
    // The computer side's planner spends at its first think, during the start; the user's
    // side shows the starting stock untouched.
    EXPECT_EQ(Side(0).resources.gold, 240);
    EXPECT_EQ(Side(0).resources.wood, 50);
    // Food is still zero with three units standing, so the map's units are not counted against
    // foodLimit.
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
    // Escape is up again before the 60 frames below, so the pause is held by the controller and
    // not by the key, and the later press counts as a new one.
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    EXPECT_TRUE(Info::controller->pause);
    const float paused = Time::time();
    const Vector3 position = unit.Position();
    driver.RunFrames(60);
    // Exact equality is right here: a stopped clock adds nothing, so there is no rounding to allow
    // for.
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

// The pause menu's speed button: the chosen speed is what resuming (button or Escape) gives
// back, the button says which, and pausing still stops the game whatever the speed.
TEST_P(BattleSceneTest, ThePauseMenuChoosesTheSpeedThatResumingKeeps)
{
    engine::GameObject& menu = *Info::controller->popupMenu;
    // Finds the button by its path under the menu and clicks it directly, without pointer input.
    // The checks that follow need no frame in between.
    auto press = [&menu](const char* button) { menu.Find(std::string("Panel/") + button)->GetComponent<engine::UIButton>()->Click(); };
    const engine::UIText& label = *menu.Find("Panel/Speed/Label")->GetComponent<engine::UIText>();
    EXPECT_EQ(label.text, "Speed 1x");

    Info::controller->Pause();
    press("Speed");
    EXPECT_EQ(label.text, "Speed 2x");
    // Choosing a speed during a pause only records it. The scale stays 0 until Resume applies the
    // 2.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    press("Resume");
    EXPECT_EQ(Time::timeScale(), 2.0f);
    const float before = Time::time();
    driver.RunFrames(30);
    // Game time advances by scale times frame time: at 60 frames a second, 2 * 30 / 60 gives 1
    // second of game time for half a second of frames. The tolerance covers rounding over 30
    // additions.
    EXPECT_NEAR(Time::time() - before, 2.0f * 30 * driver.FrameTime(), 1e-3f);

    Info::controller->Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Info::controller->Pause(); // Escape's way back
    EXPECT_EQ(Time::timeScale(), 2.0f);

    // A second press goes from 2x back to 1x, and resuming must then drop the remembered 2 as
    // well.
    Info::controller->Pause();
    press("Speed");
    EXPECT_EQ(label.text, "Speed 1x");
    press("Resume");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_P(BattleSceneTest, LosingTheLastBuildingEndsTheMatchAndReturnsToTheMenuInRealTime)
{
    // Kills the side's only building directly, without a fight; the single frame after it is
    // enough for the result to appear.
    Side(1).armyBuilding[0]->Death();
    driver.RunFrames(1);
    EXPECT_TRUE(Info::gameEnd);
    EXPECT_EQ(Info::controller->result, "Victory");
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // A second elimination after the end changes nothing.
    Side(0).armyBuilding[0]->Death();
    driver.RunFrames(1);
    EXPECT_EQ(Info::controller->result, "Victory");

    // The time scale is 0 by now, so the return has to count unscaled time. At 60 frames a second,
    // 172 frames since the first death are about 2.87 s and still in the battle; 20 more make 3.2
    // s and must have left it.
    driver.RunFrames(170); // under 3 s of real time
    EXPECT_EQ(scenes.CurrentIndex(), BattleScene::index);
    driver.RunFrames(20);
    EXPECT_EQ(scenes.CurrentIndex(), 0);
}

TEST_P(BattleSceneTest, TheUsersDefeatShowsDefeatEvenWithUnitsStanding)
{
    // Elimination looks at buildings alone, so the units left to side 0 don't save it. The result
    // is worded from the user's point of view.
    Side(0).armyBuilding[0]->Death();
    driver.RunFrames(1);
    EXPECT_TRUE(Info::gameEnd);
    EXPECT_EQ(Info::controller->result, "Defeat");
    EXPECT_FALSE(Side(0).armyUnit.empty());
}

// The shipped HUD: every field of the user's UI names a laid-out widget, the resource line
// shows the starting stock, every button of the canvas reaches an operation of the object it
// talks to, and the construction menu lays out the race's buildings with their keys.
TEST_P(BattleSceneTest, TheShippedHudIsWiredAndEveryButtonReachesItsOperation)
{
    Contender& user = Side(0);
    UI& ui = *user.player->ui;
    EXPECT_TRUE(ui.capabilityObject && ui.capabilityOptions && ui.capabilityParent && ui.communique);
    EXPECT_TRUE(ui.groupParent && ui.trainingParent && ui.trainingStateBelt);
    ASSERT_EQ(ui.resources.size(), 3u);
    EXPECT_GE(ui.groupImage.size(), 2u);
    // The scene needs at least one training slot for each unit of fabricationMax, so raising that
    // limit may call for more widgets.
    EXPECT_GE(ui.trainingImage.size(), static_cast<std::size_t>(user.fabricationMax));
    for (const auto* list : {&ui.groupImage, &ui.trainingImage})
        EXPECT_TRUE(std::all_of(list->begin(), list->end(), [](const engine::Ref<engine::UIImage>& slot) { return bool(slot); }));
    EXPECT_TRUE(std::all_of(ui.resources.begin(), ui.resources.end(), [](const engine::Ref<engine::UIText>& text) { return bool(text); }));
    EXPECT_EQ(ui.resources[0]->text, "240");
    EXPECT_EQ(ui.resources[1]->text, "50");
    EXPECT_EQ(ui.resources[2]->text, "0/" + std::to_string(user.foodLimit));

    std::vector<engine::UIButton*> buttons;
    Info::controller->gameUI->parent()->GetComponentsInChildren(buttons);
    // Guards the loop below, which would pass without checking anything if no buttons were found.
    EXPECT_GT(buttons.size(), 20u);
    for (const engine::UIButton* button : buttons)
        for (const std::string* operation : {&button->onClick, &button->onPointerEnter, &button->onPointerExit}) {
            // A button without a target sends its operations to its own object.
            const engine::GameObject& receiver = button->target ? *button->target : button->gameObject();
            const auto& components = receiver.Components();
            // An empty name means nothing is bound to that event. Otherwise it is enough that one
            // component's class on the receiver knows the operation.
            EXPECT_TRUE(operation->empty() || std::any_of(components.begin(), components.end(), [operation](const auto& component) {
                            return component->Class().FindOperation(*operation) != nullptr;
                        }))
                << button->gameObject().name << ": " << *operation;
        }

    ui.CapabilityUpdate(user, 0, true);
    const engine::GameObject& panel = *ui.capabilityParent;
    EXPECT_TRUE(panel.activeInHierarchy());
    // The panel shows at most eight entries: a race with ten constructions would get 8 children,
    // one with five would get 5.
    ASSERT_EQ(panel.childCount(), static_cast<int>(std::min<std::size_t>(8, user.race->construction.size())));
    EXPECT_EQ(panel.GetChild(0).name, user.race->construction[0]->Name);
    EXPECT_EQ(panel.GetChild(0).GetComponent<engine::UIImage>()->sprite, user.race->construction[0]->GetIcon());
    // Labels count from 1 while children count from 0, so with eight entries the child at index 7
    // reads "8".
    EXPECT_EQ(panel.GetChild(panel.childCount() - 1).GetComponentInChildren<engine::UIText>()->text, std::to_string(panel.childCount()));
}

// Every TEST_P above runs once per map name.
INSTANTIATE_TEST_SUITE_P(Maps, BattleSceneTest, ::testing::Values("Wasteland", "Forest"));
}
