/*
 * Drives the shipped menu headless, from simulated mouse and key input to the window shown, the
 * static choices in Info, the stored settings and the advertising calls. SetUp resets the shared
 * statics and services and then opens the menu, so that order matters: the menu reads them as it
 * starts. Click and PressEscape feed input through Frame, which runs one frame each for the press
 * and the release, and the tests then read the result through Text and Shown. TearDown takes the
 * shared services away again for the next test.
 */
#include "app/BattleScene.h"
#include "app/MenuScene.h"
#include "control/MainMenu.h"
#include "control/Plug.h"
#include "core/Engine.h"
#include "core/GameConfig.h"
#include "core/Info.h"
#include "core/Sounds.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "support/FakeAdSdk.h"
#include "support/RecordingAudio.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The shipped menu scene, clicked through with the mouse as a person would.
class MenuSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::string> problems;
        ASSERT_TRUE(BattleScene::Register(ROTSOIL_DATA_DIR, problems)) << problems.front();
        ASSERT_TRUE(MenuScene::Register());
        // Settings live in this test's own temporary folder, so choices stored by one test do not
        // reach another.
        engine::Settings::SetShared(std::make_unique<engine::Settings>(folder.Path()));
        auto sdk = std::make_unique<FakeAdSdk>();
        // The raw pointer is taken before the move hands ownership to AppServices; the tests use
        // it to steer the fake and to read what it was asked.
        ads = sdk.get();
        engine::AppServices::SetAdvertising(std::move(sdk));
        engine::AppServices::SetNetworkReachable(false);
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        // These statics outlive a test, so each one starts from the same first run with the same
        // choices.
        Engine::firstRun = true;
        Engine::plug = nullptr;
        Info::contenderRace = {0, 0};
        Info::aiType = 3;
        Info::mapId = 0;
        OpenMenu();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the settings object goes while its
        // folder still exists.
        engine::Settings::SetShared(nullptr);
        engine::AppServices::SetAdvertising(nullptr);
        engine::AppServices::SetNetworkReachable(std::nullopt);
        engine::Input::Reset();
        Engine::plug = nullptr;
    }

    // Also called by tests to enter the menu a second time in the same process, with the statics
    // as the first visit left them.
    void OpenMenu()
    {
        scenes.LoadNow(MenuScene::index);
        driver.RunFrames(2);
    }
    MainMenu& Menu() { return *Info::menu; }
    // Paths start at the menu's canvas, as in "Gra/Map". The lookup is made anew at each call, so
    // it follows the current menu after a scene change.
    engine::GameObject& Object(const std::string& path)
    {
        engine::GameObject* object = Menu().canvas->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Searches the children too, so a path may name a button whose label is a child object.
    std::string Text(const std::string& path) { return Object(path).GetComponentInChildren<engine::UIText>()->text; }
    // An empty string means that no window is open.
    std::string Shown() { return Menu().windowOld ? Menu().windowOld->name : ""; }

    // One frame with the input the platform would feed before it.
    void Frame(void (*feed)())
    {
        // The input is fed after BeginFrame and before the scene runs, so the menu sees it in this
        // very frame. A plain function pointer takes only lambdas without captures, which is why
        // Click sets the mouse position beforehand.
        engine::Input::BeginFrame();
        feed();
        driver.RunFrames(1);
        engine::Input::BeginFrame();
    }
    Vector2 Centre(const std::string& path)
    {
        engine::UIPlacement placement;
        EXPECT_TRUE(engine::UIPlacement::Of(Object(path), placement)) << path;
        // Screen coordinates of the laid-out widget: an area starting at x 100 with a width of 40
        // gives 120.
        const engine::Rect area = placement.ScreenRect();
        return Vector2(area.x + area.width / 2, area.y + area.height / 2);
    }
    // A press and a release of the left button on the middle of the widget.
    void Click(const std::string& path)
    {
        // The pointer stays here after the click, so the widget remains under it in later frames.
        engine::Input::SetMousePosition(Centre(path));
        Frame([] { engine::Input::SetMouseButton(0, true); });
        Frame([] { engine::Input::SetMouseButton(0, false); });
    }
    void PressEscape()
    {
        Frame([] { engine::Input::SetKey(engine::KeyCode::Escape, true); });
        Frame([] { engine::Input::SetKey(engine::KeyCode::Escape, false); });
    }

    TemporaryDirectory folder;
    FakeAdSdk* ads = nullptr;
    // Declared before the driver, which is built on it, and after the folder, which is therefore
    // destroyed later.
    engine::SceneManager scenes;
    engine::HeadlessDriver driver{scenes};
};

// SetUp asks for aiType 3, which the window labels "Random AI", while Info::aiType ends below 3.
// The label and the value in use are thus kept apart.
TEST_F(MenuSceneTest, TheFirstStartShowsTheMainWindowAndTheDefaultChoices)
{
    EXPECT_EQ(Shown(), "Main");
    EXPECT_EQ(Text("Gra/Sides/Side1/Typ"), "Random AI");
    EXPECT_LT(Info::aiType, 3); // the registry already holds a concrete difficulty
    EXPECT_EQ(Text("Gra/Sides/Side0/Rasa"), "Humans");
    EXPECT_EQ(Text("Gra/Sides/Side1/Rasa"), "Humans");
    EXPECT_EQ(Text("Gra/Map"), "Wasteland");
    EXPECT_EQ(Text("Options/OptionRows/Shadows/Value"), "On");
    EXPECT_EQ(Text("Difficulty/Aggressive"), "Aggressive");
    PressEscape(); // nothing behind the main window
    EXPECT_EQ(Shown(), "Main");
}

// Race 0 reads "Humans" and race 1 "Undead", so one click on the race button moves side 1 from 0
// to 1. Difficulty and map are instead picked in windows of their own, and the last Escape leads
// from the setup window to the main one.
TEST_F(MenuSceneTest, TheSetupWritesTheChoicesAndTheBackKeyWalksTheStack)
{
    Click("Main/Skirmish");
    EXPECT_EQ(Shown(), "Gra");
    Click("Gra/Sides/Side1/Rasa");
    EXPECT_EQ(Info::contenderRace[1], 1);
    EXPECT_EQ(Text("Gra/Sides/Side1/Rasa"), "Undead");
    Click("Gra/Sides/Side1/Typ");
    EXPECT_EQ(Shown(), "Difficulty");
    Click("Difficulty/Aggressive");
    EXPECT_EQ(Info::aiType, 2);
    EXPECT_EQ(Text("Gra/Sides/Side1/Typ"), "Aggressive AI");
    EXPECT_EQ(Shown(), "Gra"); // a choice steps back
    Click("Gra/Map");
    Click("Maps/Forest");
    EXPECT_EQ(Info::mapId, 1);
    EXPECT_EQ(Text("Gra/Map"), "Forest");
    PressEscape();
    EXPECT_EQ(Shown(), "Main");
}

TEST_F(MenuSceneTest, AHoveredButtonIsHighlightedUntilThePointerLeaves)
{
    engine::UIImage& quit = *Object("Main/Quit").GetComponent<engine::UIImage>();
    // A copy taken before the pointer arrives; the image itself changes colour while hovered.
    const engine::Colour own = quit.colour;
    engine::Input::SetMousePosition(Centre("Main/Quit"));
    driver.RunFrames(1);
    EXPECT_EQ(quit.colour, engine::Colour(0.8f, 0.8f, 0.8f, 1.0f));
    EXPECT_EQ(Object("Main/Quit/Text").GetComponent<engine::UIText>()->colour, engine::Colour(1.0f, 1.0f, 1.0f, 1.0f));
    engine::Input::SetMousePosition(Vector2(5.0f, 5.0f));
    driver.RunFrames(1);
    EXPECT_EQ(quit.colour, own);
}

TEST_F(MenuSceneTest, TheShadowsOptionTogglesAndIsStored)
{
    Click("Main/Options");
    Click("Options/OptionRows/Shadows/Value");
    EXPECT_EQ(Text("Options/OptionRows/Shadows/Value"), "Off");
    // A second Settings object on the same folder shows what was really stored, not what the
    // shared one holds in memory. The default of -1 tells a missing entry from a stored 0. Here 1
    // stands for "Off" and 0 for "On".
    EXPECT_EQ(engine::Settings(folder.Path()).GetInt("option0", -1), 1);
    Click("Options/OptionRows/Shadows/Value");
    EXPECT_EQ(Text("Options/OptionRows/Shadows/Value"), "On");
    EXPECT_EQ(engine::Settings(folder.Path()).GetInt("option0", -1), 0);
}

// Each volume row steps down from full to off and round again; the audio follows at once, and
// the menu plays its own music.
TEST_F(MenuSceneTest, TheVolumeOptionsStepDownAreStoredAndReachTheAudio)
{
    // SetUp has already opened the menu, so the recorder goes in first and the menu is opened
    // again as a first run; otherwise its music would have started unheard.
    RecordingAudio& audio = RecordingAudio::Install();
    Engine::firstRun = true;
    OpenMenu();
    EXPECT_EQ(audio.music, std::vector<std::string>{std::string(Sounds::menuMusic)});
    Click("Main/Options");
    EXPECT_EQ(audio.HeardCount(Sounds::click), 1);
    struct Row
    {
        const char* path;
        int option;
        // A pointer to member, so one loop can check a different volume field for each row.
        float engine::Audio::Volumes::*volume;
    };
    const Row rows[] = {
        {"Options/OptionRows/MasterVolume/Value", Sounds::masterOption, &engine::Audio::Volumes::master},
        {"Options/OptionRows/EffectsVolume/Value", Sounds::effectsOption, &engine::Audio::Volumes::effects},
        {"Options/OptionRows/MusicVolume/Value", Sounds::musicOption, &engine::Audio::Volumes::music},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Text(row.path), "100%");
        Click(row.path);
        EXPECT_EQ(Text(row.path), "75%");
        // The stored number counts the steps down from full: 1 is 75% and a volume of 0.75. Three
        // more clicks reach step 4, which is "Off" and 0.0, and the fifth click wraps round to
        // 100%.
        EXPECT_EQ(engine::Settings(folder.Path()).GetInt("option" + std::to_string(row.option), -1), 1);
        EXPECT_FLOAT_EQ(audio.volumes.*row.volume, 0.75f);
        for (int step = 0; step < 3; ++step)
            Click(row.path);
        EXPECT_EQ(Text(row.path), "Off");
        EXPECT_FLOAT_EQ(audio.volumes.*row.volume, 0.0f);
        Click(row.path);
        EXPECT_EQ(Text(row.path), "100%");
        EXPECT_FLOAT_EQ(audio.volumes.*row.volume, 1.0f);
    }
    RecordingAudio::Remove();
}

TEST_F(MenuSceneTest, AfterABattleTheSetupWindowShowsThePreviousChoices)
{
    Click("Main/Skirmish");
    Click("Gra/Sides/Side0/Rasa");
    Click("Gra/Start");
    EXPECT_EQ(scenes.CurrentIndex(), BattleScene::index);
    EXPECT_EQ(Info::contenderRace[0], 1);
    // The menu is built anew here, so references to widgets of the earlier one must not be used
    // afterwards.
    Engine::SceneLoad(MenuScene::index);
    driver.RunFrames(2);
    EXPECT_EQ(Shown(), "Gra");
    EXPECT_EQ(Text("Gra/Sides/Side0/Rasa"), "Undead");
    // The setup window is shown first, yet the main window still lies behind it for the Escape
    // key.
    PressEscape();
    EXPECT_EQ(Shown(), "Main");
}

TEST_F(MenuSceneTest, TheRewardedVideoWaitsInTheLoadingWindowAndComesBack)
{
    Click("Main/Video"); // no network: nothing starts and the menu stays
    EXPECT_EQ(Shown(), "Main");
    // An empty list shows that the click asked for no video at all, rather than asking and
    // failing.
    EXPECT_TRUE(ads->rewardedVideo.loadedUnits.empty());

    engine::AppServices::SetNetworkReachable(true);
    Click("Main/Video");
    EXPECT_EQ(Shown(), "Loading");
    PressEscape(); // blocked while the video loads
    EXPECT_EQ(Shown(), "Loading");
    // The fake finishes loading only when told to, which lets the test look at the waiting state
    // first. The frames after it give the menu its turn to show the video and unblock itself.
    ads->rewardedVideo.FinishLoading();
    driver.RunFrames(2);
    EXPECT_EQ(ads->rewardedVideo.showCount, 1);
    EXPECT_EQ(Shown(), "Main");
    EXPECT_FALSE(Menu().block);
}

TEST_F(MenuSceneTest, AVideoThatNeverLoadsGivesTheMenuBack)
{
    engine::AppServices::SetNetworkReachable(true);
    Click("Main/Video");
    ASSERT_EQ(Shown(), "Loading");
    // The limit is in seconds and is turned into frames at 60 a second, with 10 to spare: a limit
    // of 5 would run 310 frames.
    driver.RunFrames(static_cast<long>(MainMenu::rewardWaitLimit * 60) + 10);
    EXPECT_EQ(Shown(), "Main");
    EXPECT_FALSE(Menu().block);
    // Leaves the main window before the late video arrives, so a wrong return to "Main" would be
    // noticed.
    Click("Main/Skirmish");
    ads->rewardedVideo.FinishLoading(); // too late: the request was dropped
    driver.RunFrames(2);
    EXPECT_EQ(ads->rewardedVideo.showCount, 0);
    EXPECT_EQ(Shown(), "Gra");
}

TEST_F(MenuSceneTest, EnteringTheMenuAgainKeepsOneAdvertisingComponent)
{
    Plug* first = Engine::plug.Get();
    ASSERT_NE(first, nullptr);
    OpenMenu();
    EXPECT_EQ(Engine::plug.Get(), first);
    // The same component alone would not prove this: the SDK must also have been initialized just
    // once over both visits.
    EXPECT_EQ(ads->initializedWith.size(), 1u);
}
}
