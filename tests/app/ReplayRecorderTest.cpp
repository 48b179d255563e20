#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/MatchLog.h"
#include "app/PlayPace.h"
#include "app/ReplayFile.h"
#include "app/ReplayFolder.h"
#include "app/ReplayRecorder.h"
#include "app/UserMatch.h"
#include "app/WatchPace.h"
#include "control/Player.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Info.h"
#include "core/Race.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/RectTransform.h"
#include "support/DisplayNeeded.h"
#include "support/ProgramRun.h"
#include "support/ScopedVariable.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using engine::Input;
using engine::KeyCode;

constexpr float frameTime = 1.0f / 60.0f;

// The user's battle as the window plays it, headless: recorded by the window's own pace, with
// input fed to the engine as the platform feeds it, a frame at a time.
class UserBattle
{
public:
    explicit UserBattle(const fs::path& home) : dataHome("XDG_DATA_HOME", home.c_str())
    {
        std::vector<std::string> problems;
        registered = BattleScene::Register(ROTSOIL_DATA_DIR, problems);
        engine::SceneManager::Register(0, [](engine::Scene& scene) { scene.CreateObject("Menu"); });
        engine::AppServices::SetNetworkReachable(false);
        engine::Screen::SetSize(1280, 720);
        Input::Reset();
        BattleOptions{.map = "Wasteland", .race0 = "Humans", .race1 = "Undead", .ai = "Normal", .seed = 5}.Apply();
        BattleScene::setup = [](Initializer& initializer) { ReplayRecorder::Attach(initializer, ROTSOIL_DATA_DIR); };
        scenes.LoadNow(BattleScene::index);
    }
    ~UserBattle()
    {
        BattleScene::setup = nullptr;
        Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::AppServices::SetNetworkReachable(std::nullopt);
    }

    // Frames with what `feed` puts into the input before the first of them.
    void Frames(int count, const std::function<void()>& feed = {})
    {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            if (feed && i == 0)
                feed();
            float time = 0.0f;
            pace.NextFrame(frameTime, 0, time);
            scenes.Frame(time);
        }
    }
    void Key(KeyCode key)
    {
        Frames(1, [key] { Input::SetKey(key, true); });
        Frames(1, [key] { Input::SetKey(key, false); });
    }
    void Click(int button, Vector2 at)
    {
        Frames(1, [=] {
            Input::SetMousePosition(at);
            Input::SetMouseButton(button, true);
        });
        Frames(1, [=] { Input::SetMouseButton(button, false); });
    }
    void Drag(Vector2 from, Vector2 to)
    {
        Frames(1, [=] {
            Input::SetMousePosition(from);
            Input::SetMouseButton(0, true);
        });
        Frames(20, [=] { Input::SetMousePosition(to); });
        Frames(1, [] { Input::SetMouseButton(0, false); });
    }
    // The middle of a widget of the battle's canvas, in screen points; the widget must show.
    Vector2 Widget(const std::string& path)
    {
        engine::GameObject* canvas = scenes.Current() ? scenes.Current()->Find("Canvas") : nullptr;
        engine::GameObject* object = canvas ? canvas->Find(path) : nullptr;
        engine::UIPlacement placement;
        EXPECT_TRUE(object && object->activeInHierarchy() && engine::UIPlacement::Of(*object, placement)) << path;
        const engine::Rect area = placement.ScreenRect();
        return Vector2(area.x + area.width / 2, area.y + area.height / 2);
    }
    // The battle is left, as the menu's return would leave it.
    void Leave() { scenes.LoadNow(0); }

    bool registered = false;

private:
    ScopedVariable dataHome; // outlives the scenes, whose battle keeps its replay on the way out
    engine::SceneManager scenes;
    PlayPace pace;
};

// The input script of the HUD's window test, headless: select all, march, a rectangle, the
// construction menu with a placement and its apply (by the HUD's buttons, then by the keys),
// the rally point, a pause and a resume, and the pause menu's 2x.
void PlayScript(UserBattle& battle)
{
    const Vector2 middle(640.0f, 360.0f);
    battle.Frames(30);
    battle.Key(KeyCode::Q);
    battle.Click(1, middle + Vector2(0.0f, 200.0f));
    battle.Frames(120);
    battle.Drag(Vector2(300.0f, 150.0f), Vector2(1000.0f, 600.0f));
    battle.Frames(60);
    // A placement through the HUD's buttons, which the event system clicks after the input's
    // turn: the construction menu, its first building, a place, apply.
    battle.Click(0, battle.Widget("HUD/Build"));
    battle.Click(0, battle.Widget("HUD/CapabilityPanel/" + Info::player->contender->race->construction[0]->Name));
    battle.Click(0, middle + Vector2(150.0f, -60.0f));
    battle.Click(0, battle.Widget("HUD/CapabilityOptions/Apply"));
    EXPECT_EQ(Info::player->contender->armyBuilding.size(), 2u);
    battle.Frames(60);
    // The same with the keys (refused now for want of gold, which is recorded too).
    battle.Key(KeyCode::B);
    battle.Key(KeyCode::Alpha1);
    battle.Click(0, middle + Vector2(-150.0f, -60.0f));
    battle.Key(KeyCode::Return);
    battle.Frames(60);
    battle.Key(KeyCode::E);
    battle.Click(0, middle + Vector2(-200.0f, 100.0f));
    battle.Key(KeyCode::X);
    battle.Key(KeyCode::Escape);
    battle.Frames(90);
    battle.Key(KeyCode::Escape);
    battle.Frames(60 * 5);
    // The pause button and the pause menu's speed: the rest runs at 2x.
    battle.Click(0, battle.Widget("HUD/PauseButton"));
    battle.Click(0, battle.Widget("PauseMenu/Panel/Speed"));
    battle.Click(0, battle.Widget("PauseMenu/Panel/Resume"));
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    battle.Frames(60 * 8);
}

std::vector<fs::path> Replays(const fs::path& folder)
{
    std::vector<fs::path> found;
    if (fs::exists(folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

std::string Replay(const fs::path& file)
{
    std::string line = ROTSOIL_BINARY;
    line += " replay --json ";
    return line += file.string();
}

// Plays a user battle with `script` and leaves it: the one replay kept, read back, and its file.
std::optional<ReplayFile> Kept(const fs::path& home, const std::function<void(UserBattle&)>& script, fs::path& file)
{
    {
        UserBattle battle(home);
        if (!battle.registered)
            return std::nullopt;
        script(battle);
        battle.Leave();
    }
    const std::vector<fs::path> kept = Replays(home / "rotsoil" / "replays");
    ReplayFile replay;
    std::string error;
    if (kept.size() != 1 || !replay.Read(kept[0].string(), error))
        return std::nullopt;
    file = kept[0];
    return replay;
}

std::set<std::string> Verbs(const ReplayFile& replay)
{
    std::set<std::string> verbs;
    for (const ReplayFile::Command& command : replay.commands)
        verbs.insert(command.text.substr(0, command.text.find(' ')));
    return verbs;
}
}

// The scripted match is kept in the replay folder when it is left, with the user's commands;
// `rotsoil replay` plays it again in another process to the same checksums; without its
// commands it is another match, and a damaged copy is refused.
TEST(ReplayRecorderTest, AScriptedUserMatchIsKeptAndReplaysInAnotherProcess)
{
    TemporaryDirectory home;
    fs::path file;
    const std::optional<ReplayFile> kept = Kept(home.Path(), PlayScript, file);
    ASSERT_TRUE(kept);
    const ReplayFile& replay = *kept;
    std::string error;
    EXPECT_EQ(replay.setup.ai0, UserMatch::side);
    EXPECT_EQ(replay.setup.ai1, "Normal");
    for (const char* verb : {"units", "area", "construction", "entry", "aim", "apply", "buildings", "rally", "cancel", "speed"})
        EXPECT_TRUE(Verbs(replay).contains(verb)) << verb;
    EXPECT_GE(replay.checksums.size(), 20u);

    const ProgramRun replayed = ProgramRun::Of(Replay(file));
    EXPECT_EQ(replayed.status, 0) << replayed.output;

    ReplayFile withoutCommands = replay;
    std::erase_if(withoutCommands.commands, [](const ReplayFile::Command& command) { return !command.text.starts_with("speed"); });
    const fs::path bare = home.Path() / "bare.replay";
    ASSERT_TRUE(withoutCommands.Write(bare.string(), error)) << error;
    const ProgramRun differs = ProgramRun::Of(Replay(bare));
    EXPECT_EQ(differs.status, 1) << differs.output;

    const fs::path damaged = home.Path() / "damaged.replay";
    fs::copy_file(file, damaged);
    std::fstream(damaged, std::ios::in | std::ios::out | std::ios::binary).seekp(static_cast<std::streamoff>(fs::file_size(damaged) / 2)).put('\x55');
    const ProgramRun refused = ProgramRun::Of(Replay(damaged));
    EXPECT_EQ(refused.status, 2) << refused.output;
}

// A crafted command the program does not know is refused before the battle starts.
TEST(ReplayRecorderTest, AnUnknownOrMalformedCommandIsRefused)
{
    TemporaryDirectory home;
    fs::path file;
    const std::optional<ReplayFile> kept = Kept(home.Path(), [](UserBattle& battle) { battle.Frames(90); }, file);
    ASSERT_TRUE(kept);
    const ReplayFile& replay = *kept;
    std::string error;
    for (const char* text : {"dance", "march 1 2", "march 1 2 3 7", "area 0 0 0 1 1 1 -1", "tap x", "speed -1", "entry 99999999999", "aim nan 0 0 0"}) {
        ReplayFile crafted = replay;
        crafted.commands.push_back({10, text});
        ASSERT_TRUE(crafted.Write(file.string(), error)) << error;
        const ProgramRun run = ProgramRun::Of(Replay(file));
        EXPECT_EQ(run.status, 2) << text << ": " << run.output;
        EXPECT_NE(run.output.find("refused: it holds a command this program does not know"), std::string::npos) << run.output;
    }
}

// The folder keeps the newest replays, named by the time their match began.
TEST(ReplayRecorderTest, TheFolderKeepsTheNewestFiftyByTheirNames)
{
    TemporaryDirectory home;
    const fs::path folder = home.Path() / "replays";
    ReplayFile replay;
    replay.AddFrame(frameTime);
    std::string error;
    const std::time_t start = 1700000000;
    for (int match = 0; match < 4; ++match)
        ASSERT_TRUE(ReplayFolder::Keep(folder, replay, start + 60 * match, error)) << error;
    const std::vector<fs::path> oldest = Replays(folder);
    for (int match = 4; match < 53; ++match)
        ASSERT_TRUE(ReplayFolder::Keep(folder, replay, start + 60 * match, error)) << error;
    ASSERT_TRUE(ReplayFolder::Keep(folder, replay, start + 60 * 52, error)) << error; // the same second again
    const std::vector<fs::path> kept = Replays(folder);
    ASSERT_EQ(kept.size(), ReplayFolder::kept);
    for (const fs::path& gone : oldest)
        EXPECT_FALSE(fs::exists(gone)) << gone;
    EXPECT_EQ(kept.back().filename().string().substr(19), "_2.replay");
    EXPECT_EQ(kept.back().filename().string().substr(0, 19), kept[kept.size() - 2].stem().string());

    // A folder that cannot be made is one error, not a crash.
    std::ofstream(home.Path() / "file") << "x";
    EXPECT_FALSE(ReplayFolder::Keep(home.Path() / "file" / "replays", replay, start, error));
    EXPECT_FALSE(error.empty());
}

// The watcher's keys choose how many recorded frames a drawn frame runs: one at 1x, four at
// 4x, none while paused, exactly one for a step, and the replay stops at its last frame.
TEST(ReplayRecorderTest, TheWatchKeysChooseHowManyRecordedFramesEachPictureRuns)
{
    ReplayFile replay;
    for (int frame = 0; frame < 200; ++frame)
        replay.AddFrame(frameTime);
    MatchLog log(replay, MatchLog::Mode::verify);
    WatchPace pace(&log);
    Input::Reset();
    const auto drawn = [&pace](std::optional<KeyCode> key) {
        Input::BeginFrame();
        if (key)
            Input::SetKey(*key, true);
        int frames = 0;
        float time = 0.0f;
        while (pace.NextFrame(frameTime, frames, time)) {
            EXPECT_EQ(time, frameTime);
            ++frames;
        }
        if (key)
            Input::SetKey(*key, false);
        return frames;
    };
    const struct
    {
        std::optional<KeyCode> key;
        int frames;
    } script[] = {
        {std::nullopt, 1}, {KeyCode::Alpha3, 4}, {std::nullopt, 4}, {KeyCode::Alpha4, 8}, {KeyCode::Space, 0},
        {std::nullopt, 0}, {KeyCode::N, 1},      {std::nullopt, 0}, {KeyCode::Space, 8}, {KeyCode::Alpha1, 1},
    };
    int played = 0;
    for (const auto& step : script) {
        EXPECT_EQ(drawn(step.key), step.frames) << played;
        played += step.frames;
    }
    EXPECT_GE(drawn(KeyCode::Alpha5), 1) << "as fast as possible runs what fits in a picture";
    while (!pace.Finished())
        drawn(std::nullopt);
    EXPECT_EQ(drawn(std::nullopt), 0);
    EXPECT_NE(pace.KeysLine().find("replay over"), std::string::npos);
    Input::Reset();
    engine::Time::SetTimeScale(1.0f);
}

TEST(ReplayRecorderTest, ALiveMatchsLineShowsTheSpeedItRunsAt)
{
    WatchPace pace;
    engine::Time::SetTimeScale(1.5f); // watch --speed 1.5
    EXPECT_NE(pace.KeysLine().find("1.5x"), std::string::npos) << pace.KeysLine();
    engine::Time::SetTimeScale(1.0f);
}

// The real program: a battle opened in the window and closed (the window manager's way, a
// terminate signal) leaves its replay in the folder, and that replay plays back the same,
// headless and watched in the window.
TEST(ReplayRecorderTest, ABattleInTheRealWindowIsKeptWhenTheWindowClosesAndReplaysTheSame)
{
    if (!DisplayNeeded::Present())
        GTEST_SKIP() << "the battle needs a display; run the tests under xvfb-run";
    TemporaryDirectory home;
    const std::string environment = "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + home.Path().string() + " XDG_DATA_HOME=" + home.Path().string();
    const ProgramRun battle = ProgramRun::Of(environment + " timeout --preserve-status -s TERM 6 " ROTSOIL_BINARY " battle --map Wasteland 2>&1");
    ASSERT_EQ(battle.status, 0) << battle.output;

    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(home.Path() / "rotsoil" / "replays"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(replay.Read(kept[0].string(), error)) << error;
    EXPECT_GT(replay.FrameCount(), 10);
    EXPECT_EQ(replay.setup.map, "Wasteland");

    const ProgramRun played = ProgramRun::Of(ROTSOIL_BINARY " replay " + kept[0].string() + " 2>&1");
    EXPECT_EQ(played.status, 0) << played.output;

    const ProgramRun watched = ProgramRun::Of(environment + " timeout --preserve-status -s TERM 4 " ROTSOIL_BINARY " watch --replay " + kept[0].string() + " 2>&1");
    EXPECT_EQ(watched.status, 0) << watched.output;
    EXPECT_EQ(watched.output.find("differs"), std::string::npos) << watched.output;
}
