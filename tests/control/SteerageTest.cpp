#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "control/Player.h"
#include "control/Steerage.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Race.h"
#include "engine/AppServices.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include "support/ShippedBattle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Input;
using engine::KeyCode;

namespace
{
constexpr float frameTime = 1.0f / 60.0f;

// The shipped battle scene on the Wasteland, both computer planners idle, fed scripted
// touches, mouse and keys frame by frame as the platform would feed them.
class SteerageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Screen::SetSize(1920, 1080);
        Input::Reset();
        Info::gameEnd = false;
        std::string problem;
        ASSERT_TRUE(ShippedBattle::Open(scenes, BattleOptions(), problem)) << problem;
        steerage = Info::player->gameObject().GetComponent<Steerage>();
        ASSERT_NE(steerage, nullptr);
        Frame(); // the start-up
    }
    void TearDown() override
    {
        Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        ShippedBattle::Close();
        Info::gameEnd = false;
    }

    Contender& User() { return *Info::controller->contender[0]; }
    Contender& Enemy() { return *Info::controller->contender[1]; }
    Player& Commander() { return *Info::player; }
    Vector3 Rig() const { return steerage->cameraObject->position(); }

    // One frame with what the platform would feed before it.
    void Frame(const std::function<void()>& feed = {})
    {
        Input::BeginFrame();
        clock += frameTime;
        if (feed)
            feed();
        driver.RunFrames(1);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    Vector2 ScreenOf(Vector3 world) const { return Vector2(steerage->camera->WorldToScreenPoint(world)); }
    // The middle of the entity's volume on the screen: the ray through it meets the volume
    // above the ground.
    Vector2 ScreenOf(const Data& data) const
    {
        return ScreenOf(data.gameObject().GetComponentInChildren<engine::Collider>()->Bounds().center);
    }

    // One finger down, moved by each step in its own frame, then lifted.
    void Drag(Vector2 start, const std::vector<Vector2>& steps)
    {
        Vector2 at = start;
        Frame([&] { Input::TouchDown(0, at, clock); });
        for (const Vector2 step : steps) {
            at += step;
            Frame([&] { Input::TouchMove(0, at, clock); });
        }
        Frame([&] { Input::TouchUp(0, at, clock); });
    }
    void Tap(Vector2 point) { Drag(point, {}); }
    // Two fingers down together, held for some frames, then the second lifted and the first
    // one frame later.
    void TwoFingers(Vector2 first, Vector2 second, int heldFrames)
    {
        Frame([&] {
            Input::TouchDown(0, first, clock);
            Input::TouchDown(1, second, clock);
        });
        Frames(heldFrames);
        Frame([&] { Input::TouchUp(1, second, clock); });
        Frame([&] { Input::TouchUp(0, first, clock); });
    }
    void TwoFingerTap(Vector2 point) { TwoFingers(point + Vector2(-30.0f, 0.0f), point + Vector2(30.0f, 0.0f), 2); }

    void Click(int button, Vector2 from, Vector2 to)
    {
        Frame([&] {
            Input::SetMousePosition(from);
            Input::SetMouseButton(button, true);
        });
        Frame([&] { Input::SetMousePosition((from + to) * 0.5f); });
        Frame([&] {
            Input::SetMousePosition(to);
            Input::SetMouseButton(button, false);
        });
    }
    void Press(KeyCode key)
    {
        Frame([key] { Input::SetKey(key, true); });
        Frame([key] { Input::SetKey(key, false); });
    }

    void SelectOwnUnits() { User().ArmySelection(User().armyUnit); }
    // An enemy soldier a few cells in front of the user's units, within sight of the camera
    // but beyond the reach of their detection.
    Data& EnemyNearby()
    {
        Data& enemy = *Enemy().armyUnit[0];
        enemy.gameObject().SetPosition(User().armyUnit[0]->Position() + Vector3(4.0f, 0.0f, 9.0f));
        enemy.movement->MovementStart({}, false, nullptr, false);
        engine::PhysicsWorld::Of(*scenes.Current())->SyncTransforms();
        return enemy;
    }
    // A ground point among the user's units, away from every volume.
    Vector3 OpenGround() { return Vector3(User().positionStart.x + 4.0f, 0.0f, User().positionStart.y + 4.0f); }

    engine::SceneManager scenes;
    engine::HeadlessDriver driver{scenes, frameTime};
    Steerage* steerage = nullptr;
    double clock = 100.0;
};

TEST_F(SteerageTest, StartPlacesTheRigBehindTheUsersBaseAndTakesTheMapsLimits)
{
    const Vector2 start = User().positionStart;
    EXPECT_EQ(Rig(), Vector3(start.x, 6.0f, start.y - 4.0f));
    EXPECT_EQ(Steerage::cameraPositionMax, Vector2(44.0f, 44.0f)); // the Wasteland is 50 x 50
    EXPECT_NE(steerage->layerTerrain, 0u);
    EXPECT_EQ(steerage->layerClick & steerage->layerArmy, steerage->layerArmy);
    EXPECT_FLOAT_EQ(steerage->propX, 1920.0f / 1080.0f);
    // The base is in view, well inside the picture.
    const Vector2 base = ScreenOf(User().armyBuilding[0]->Position());
    EXPECT_GT(base.x, 1920.0f * 0.2f);
    EXPECT_LT(base.x, 1920.0f * 0.8f);
    EXPECT_GT(base.y, 1080.0f * 0.2f);
    EXPECT_LT(base.y, 1080.0f * 0.8f);
}

// One finger: a pan moves the rig, a touch that never panned taps when it lifts.
TEST_F(SteerageTest, OneFingerTellsAPanFromATap)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2> steps;
        bool lastStepPans;
        bool taps;
    };
    const Vector2 creep(0.5f, 0.0f); // 0.5 px a frame: far below 0.15 of the frame time
    const Vector2 swipe(-40.0f, 0.0f); // the rig moves right, away from its lower limit
    const std::vector<Case> cases{
        {"a slow drag ends as a tap", std::vector<Vector2>(20, creep), false, true},
        {"a swipe pans and does not tap", {swipe, swipe}, true, false},
        {"once panning, a creep still pans", {swipe, swipe, creep, creep}, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Frames(12); // no tap nor pan of a row before counts
        Vector3 beforeLast = Rig();
        Vector2 at = ScreenOf(OpenGround());
        Frame([&] { Input::TouchDown(0, at, clock); });
        for (const Vector2 step : each.steps) {
            beforeLast = Rig();
            at += step;
            Frame([&] { Input::TouchMove(0, at, clock); });
        }
        EXPECT_EQ(Rig() != beforeLast, each.lastStepPans);
        Frame([&] { Input::TouchUp(0, at, clock); });
        EXPECT_EQ(steerage->okres == 10, each.taps);
    }
}

TEST_F(SteerageTest, AFingerDraggedToTheRightMovesTheViewLeftWithIt)
{
    const Vector3 before = Rig();
    Drag(ScreenOf(OpenGround()), {Vector2(60.0f, 30.0f), Vector2(60.0f, 30.0f)});
    EXPECT_LT(Rig().x, before.x);
    EXPECT_LT(Rig().z, before.z);
    EXPECT_EQ(Rig().y, 6.0f);
}

// A tap counts only after enough frames without a touch: 10 after a tap, 5 after an area
// selection.
TEST_F(SteerageTest, TapsNeedTouchFreeFramesAfterATapOrAnAreaSelection)
{
    struct Case
    {
        const char* name;
        bool afterSelection;
        int touchFreeFrames;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"9 frames after a tap", false, 9, false},
        {"10 frames after a tap", false, 10, true},
        {"4 frames after a selection", true, 4, false},
        {"5 frames after a selection", true, 5, true},
    };
    const Vector2 ground = ScreenOf(OpenGround());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Frames(12);
        if (each.afterSelection)
            TwoFingers(ground + Vector2(-200.0f, -100.0f), ground + Vector2(200.0f, 100.0f), 20);
        else
            Tap(ground);
        Commander().ArmyDeselectAll();
        Frames(each.touchFreeFrames);
        // A tap on the main building selects it alone.
        Tap(ScreenOf(*User().armyBuilding[0]));
        const bool selected = User().ArmyGroupMembershipData() == User().armyBuilding[0].Get();
        EXPECT_EQ(selected, each.accepted);
    }
}

TEST_F(SteerageTest, AnyCameraMoveKeepsTheRigInsideTheMapAtHeightSix)
{
    struct Case
    {
        const char* name;
        KeyCode key;
        float Vector3::*axis;
        float limit;
    };
    const std::vector<Case> cases{
        {"left", KeyCode::LeftArrow, &Vector3::x, 6.0f},
        {"down", KeyCode::S, &Vector3::z, 0.0f},
        {"right", KeyCode::D, &Vector3::x, 44.0f},
        {"up", KeyCode::UpArrow, &Vector3::z, 44.0f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Frame([&] { Input::SetKey(each.key, true); });
        Frames(90); // 0.75 a frame: farther than the map is wide
        Frame([&] { Input::SetKey(each.key, false); });
        EXPECT_EQ(Rig().*each.axis, each.limit);
        EXPECT_EQ(Rig().y, 6.0f);
    }
    // A swipe beyond the corner stops there too.
    Frames(12);
    Drag(Vector2(960.0f, 540.0f), std::vector<Vector2>(10, Vector2(-150.0f, -80.0f)));
    EXPECT_EQ(Rig(), Vector3(44.0f, 6.0f, 44.0f));
}

// A quick two-finger tap is the alternative tap at the midpoint: on an enemy that the click
// ray meets, a plain attack on it; on the ground beside it, an attack-move.
TEST_F(SteerageTest, ATapOrderTheSelectionByWhatItsRaysMeet)
{
    Data& enemy = EnemyNearby();
    struct Case
    {
        const char* name;
        bool twoFingers;
        bool onEnemy;
        bool attacksEnemy;
        bool attackMove;
    };
    const std::vector<Case> cases{
        {"one finger on the ground: a plain march", false, false, false, false},
        {"two fingers on the ground: an attack-move", true, false, false, true},
        {"two fingers on the enemy: an attack on it", true, true, true, false},
        {"one finger on the enemy: an attack on it", false, true, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Frames(12);
        SelectOwnUnits();
        ASSERT_FALSE(User().army.empty());
        for (const auto& movement : User().army)
            movement->attack->AttackBreak(false);
        const Vector2 point = each.onEnemy ? ScreenOf(enemy) : ScreenOf(OpenGround());
        if (each.twoFingers)
            TwoFingerTap(point);
        else
            Tap(point);
        const Movement& first = *User().army[0];
        EXPECT_EQ(first.attack->target == &enemy, each.attacksEnemy);
        if (!each.attacksEnemy) {
            EXPECT_TRUE(first.move);
            EXPECT_EQ(first.attackPriority, each.attackMove);
        }
    }
}

TEST_F(SteerageTest, HoldingTwoFingersDrawsTheRectangleAndLiftingOneSelectsWhatItCovers)
{
    engine::Screen::SetSize(1280, 720); // the canvas keeps its 1920 x 1080 layout, scaled
    const Vector3 centre = User().armyUnit[0]->Position();
    const Vector2 low = ScreenOf(centre + Vector3(-3.0f, 0.0f, -3.0f));
    const Vector2 high = ScreenOf(centre + Vector3(3.0f, 0.0f, 3.0f));
    Frame([&] {
        Input::TouchDown(0, low, clock);
        Input::TouchDown(1, high, clock);
    });
    Frames(15); // a quarter of a second
    EXPECT_FALSE(steerage->multiCheck);
    // The rectangle lies between the fingers on the screen.
    const engine::RectTransform& rectangle = *steerage->areaSelection;
    engine::UIPlacement placement;
    ASSERT_TRUE(engine::UIPlacement::Of(rectangle.gameObject(), placement));
    const engine::Rect drawn = placement.ScreenRect();
    EXPECT_NEAR(drawn.x, std::min(low.x, high.x), 0.5f);
    EXPECT_NEAR(drawn.y, std::min(low.y, high.y), 0.5f);
    EXPECT_NEAR(drawn.width, std::abs(high.x - low.x), 0.5f);
    EXPECT_NEAR(drawn.height, std::abs(high.y - low.y), 0.5f);
    EXPECT_TRUE(User().army.empty());

    Frame([&] { Input::TouchUp(1, high, clock); });
    EXPECT_EQ(User().army.size(), User().armyUnit.size());
    EXPECT_EQ(rectangle.sizeDelta, Vector2(0.0f));
    EXPECT_TRUE(steerage->multiCheck);
    EXPECT_EQ(steerage->okres, 5);
}

// While a capability waits for its target, an alternative tap cancels it only when it meets
// the target layers; a miss changes nothing.
TEST_F(SteerageTest, ATwoFingerTapDuringTargetingCancelsOnlyWhenItMeetsTheTargetLayers)
{
    struct Case
    {
        const char* name;
        int targetKind; // General.layer: 0 ground, 1 unit
        bool onUnit;
        bool cancelled;
    };
    const std::vector<Case> cases{
        {"ground target, tap on the ground", 0, false, true},
        {"unit target, tap on the ground", 1, false, false},
        {"unit target, tap on a unit", 1, true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Frames(12);
        Commander().CapabilityStart(each.targetKind, false);
        TwoFingerTap(each.onUnit ? ScreenOf(*User().armyUnit[0]) : ScreenOf(OpenGround()));
        EXPECT_EQ(Commander().capabilityUse, !each.cancelled);
        Commander().CapabilityEnd();
    }
}

TEST_F(SteerageTest, AGestureStartedOverTheHudIsIgnored)
{
    engine::GameObject& panel = engine::GameObject::Create("TestPanel", Info::controller->gameUI.Get());
    auto& layout = panel.AddComponent<engine::RectTransform>();
    layout.sizeDelta = Vector2(600.0f, 400.0f);
    panel.AddComponent<engine::UIImage>();
    const Vector2 covered(960.0f, 540.0f); // the panel sits in the middle of the screen
    SelectOwnUnits();

    Tap(covered);
    EXPECT_FALSE(User().army[0]->move);
    TwoFingers(covered + Vector2(-100.0f, 0.0f), covered + Vector2(100.0f, 0.0f), 20);
    EXPECT_TRUE(steerage->multiCheck);
    EXPECT_EQ(User().army.size(), User().armyUnit.size()); // no selection replaced it
    Click(0, covered + Vector2(-100.0f, 0.0f), covered + Vector2(100.0f, 50.0f));
    EXPECT_EQ(User().army.size(), User().armyUnit.size());
    EXPECT_FALSE(User().army[0]->move);
}

TEST_F(SteerageTest, TheMouseSelectsByDraggingAndOrdersByClicking)
{
    const Vector3 centre = User().armyUnit[0]->Position();
    Click(0, ScreenOf(centre + Vector3(-3.0f, 0.0f, -3.0f)), ScreenOf(centre + Vector3(3.0f, 0.0f, 3.0f)));
    ASSERT_EQ(User().army.size(), User().armyUnit.size());
    EXPECT_EQ(steerage->areaSelection->sizeDelta, Vector2(0.0f));

    const Vector2 ground = ScreenOf(OpenGround());
    Click(1, ground, ground);
    EXPECT_TRUE(User().army[0]->move);
    EXPECT_FALSE(User().army[0]->attackPriority);
    Frame([] { Input::SetKey(KeyCode::R, true); });
    Click(1, ground, ground);
    Frame([] { Input::SetKey(KeyCode::R, false); });
    EXPECT_TRUE(User().army[0]->attackPriority); // the alternative: an attack-move

    // A left click without a drag is a tap: on the main building it selects it alone.
    const Vector2 building = ScreenOf(*User().armyBuilding[0]);
    Click(0, building, building + Vector2(2.0f, 0.0f));
    EXPECT_EQ(User().ArmyGroupMembershipData(), User().armyBuilding[0].Get());
}

TEST_F(SteerageTest, KeysWorkTheHudButtons)
{
    Press(KeyCode::Q);
    EXPECT_EQ(User().army.size(), User().armyUnit.size());

    Press(KeyCode::E); // all buildings, then the rally point
    EXPECT_EQ(User().ArmyGroupMembershipData(), User().armyBuilding[0].Get());
    EXPECT_TRUE(Commander().capabilityUse && Commander().waypointSet);
    Press(KeyCode::X);
    EXPECT_FALSE(Commander().capabilityUse);

    Press(KeyCode::B); // the construction menu
    EXPECT_EQ(User().capability.size(), User().race->construction.size());
    EXPECT_EQ(User().ArmyGroupMembership(), nullptr);
    Press(KeyCode::Alpha2); // the second building of the list: placement begins
    EXPECT_TRUE(Commander().capabilityUse);
    EXPECT_TRUE(Commander().buildingModel);
    Press(KeyCode::Backspace);
    EXPECT_FALSE(Commander().capabilityUse);
    EXPECT_FALSE(Commander().buildingModel);
    EXPECT_EQ(User().resources.gold, 240); // the placement's price came back

    // Once the panel is hidden its keys do nothing, though the side still lists the entries.
    Commander().ArmyDeselectAll();
    ASSERT_FALSE(User().capability.empty());
    Press(KeyCode::Alpha1);
    EXPECT_FALSE(Commander().capabilityUse);
}

TEST_F(SteerageTest, TheWheelZoomsTheCameraAlongItsOffsetWithinLimits)
{
    const engine::GameObject& lens = steerage->camera->gameObject();
    const Vector3 offset = lens.localPosition;
    Frame([] { Input::AddMouseScroll(Vector2(0.0f, 2.0f)); });
    EXPECT_NEAR(glm::length(lens.localPosition), glm::length(offset) * 0.8f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(lens.localPosition), glm::normalize(offset)), 1.0f, 1e-5f);
    Frame([] { Input::AddMouseScroll(Vector2(0.0f, 30.0f)); });
    EXPECT_NEAR(glm::length(lens.localPosition), glm::length(offset) * 0.6f, 1e-3f);
    Frame([] { Input::AddMouseScroll(Vector2(0.0f, -30.0f)); });
    EXPECT_NEAR(glm::length(lens.localPosition), glm::length(offset) * 1.6f, 1e-3f);
    EXPECT_EQ(Rig().y, 6.0f);
}

TEST_F(SteerageTest, AfterTheMatchEndedInputIsIgnored)
{
    const Vector3 rig = Rig();
    Info::gameEnd = true;
    Press(KeyCode::Q);
    Drag(ScreenOf(OpenGround()), {Vector2(60.0f, 0.0f), Vector2(60.0f, 0.0f)});
    EXPECT_TRUE(User().army.empty());
    EXPECT_EQ(Rig(), rig);
}
}
