/*
 * Opens the game window on a live computer match or on a replay. Watch picks the path, and both
 * install BattleScene::setup inside the callback they hand to GameWindow::WatchBattle. That setup
 * prepares the battle and then adds a camera the spectator can move. The setup is global state, so
 * Watch clears it when the window call returns.
 */
#include "app/WatchCommand.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/ComputerMatch.h"
#include "app/DataFolder.h"
#include "app/FreeCamera.h"
#include "app/GameWindow.h"
#include "app/MatchLog.h"
#include "app/ReplayCommand.h"
#include "app/ReplayFile.h"
#include "app/SimulateCommand.h"
#include "app/WatchClock.h"
#include "app/WatchPace.h"
#include "core/Initializer.h"
#include "engine/GameObject.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

namespace
{
struct WatchOptions
{
    BattleOptions skirmish;
    std::string ai0 = "Normal";
    std::string ai1 = "Normal";
    float speed = 1.0f;   // game seconds per real second
    float seconds = 0.0f; // game seconds before quitting; 0 runs until the window closes
    std::string replay;   // a replay to play instead of a live match
};

// The camera is looked up through the initializer's parent, the battle's root. Without a parent or
// a "Main Camera" under it nothing is added.
void SpectatorCamera(Initializer& initializer)
{
    if (engine::GameObject* battle = initializer.gameObject().parent())
        if (engine::GameObject* camera = battle->Find("Main Camera"))
            camera->AddComponent<FreeCamera>();
}

// Both sides get their planners and the camera its spectator controls; kept for restarts.
int WatchLive(const WatchOptions& options)
{
    WatchPace pace;
    return GameWindow::WatchBattle(pace, [&options] {
        options.skirmish.Apply();
        const int ai0 = BattleOptions::ResolveProfile(options.ai0);
        const int ai1 = BattleOptions::ResolveProfile(options.ai1);
        // The setup holds its own copies of the resolved profiles and the options, so each battle
        // built with it gets the same two profiles.
        BattleScene::setup = [ai0, ai1, options](Initializer& initializer) {
            ComputerMatch::Prepare(initializer, ai0, ai1);
            WatchClock& clock = initializer.gameObject().AddComponent<WatchClock>();
            clock.speed = options.speed;
            clock.seconds = options.seconds;
            SpectatorCamera(initializer);
        };
    });
}

// The recorded battle is set up as `rotsoil replay` sets it up; the watcher gets a camera of
// their own, and the recorded user's HUD shows what the user saw.
int WatchReplay(const WatchOptions& options)
{
    ReplayFile replay;
    const std::string dataDir = DataFolder::Path();
    // A replay that does not load ends the command here, before a window is opened.
    if (!ReplayCommand::Load("watch", options.replay, dataDir, replay, std::cerr))
        return ReplayCommand::refusedStatus;
    // The pace keeps a pointer to this log, so the log is declared first and outlives it.
    MatchLog log(replay, MatchLog::Mode::verify);
    WatchPace pace(&log);
    const SimulateCommand::Options match = ReplayCommand::MatchOptions(replay.setup, false, dataDir);
    const int status = GameWindow::WatchBattle(pace, [&] {
        SimulateCommand::Prepare(match, log);
        // The capture copies the setup in place after Prepare, and the new one runs that copy
        // first. Calling through BattleScene::setup instead would make the function call itself
        // without end.
        BattleScene::setup = [recorded = BattleScene::setup](Initializer& initializer) {
            recorded(initializer);
            SpectatorCamera(initializer);
        };
    });
    // A difference outweighs the window's own status: if the battle first differs at game second
    // 42, the answer is 1 even when the window closed with 0.
    return log.FirstDifference() != 0 ? 1 : status;
}

int Watch(const WatchOptions& options)
{
    const int status = options.replay.empty() ? WatchLive(options) : WatchReplay(options);
    // The setup outlives the call that installed it, so it is dropped before anything else can
    // build a battle with it.
    BattleScene::setup = nullptr;
    return status;
}
}

void WatchCommand::Register(CLI::App& app, int& status)
{
    // Shared between the options, which write into it while parsing, and the callback, which runs
    // after Register has returned.
    auto options = std::make_shared<WatchOptions>();
    CLI::App* command = app.add_subcommand(
        "watch", "Opens the game window on a match of the computer against itself, or on a replay; arrows or WASD move the camera, Space pauses, N steps, 1-5 choose the speed.");
    options->skirmish.AddSkirmishTo(*command);
    command->add_option("--ai0", options->ai0, "profile of side 0: Passive, Normal, Aggressive or Random")
        ->transform(BattleOptions::ProfileName(false))
        ->capture_default_str();
    command->add_option("--ai1", options->ai1, "profile of side 1: Passive, Normal, Aggressive or Random")
        ->transform(BattleOptions::ProfileName(false))
        ->capture_default_str();
    command->add_option("--speed", options->speed, "game seconds per real second")->check(CLI::Range(0.25f, 16.0f))->capture_default_str();
    command->add_option("--seconds", options->seconds, "quit after this many seconds of game time; 0 plays on until the window closes")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // A non-empty name makes Watch take the replay path, which sets the battle up from the
    // recording and uses none of the options above.
    command->add_option("--replay", options->replay, "play this replay (a match kept in the replay folder, or written by simulate --record)");
    command->callback([&status, options] { status = Watch(*options); });
}
