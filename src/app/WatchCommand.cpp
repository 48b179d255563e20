#include "app/WatchCommand.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/ComputerMatch.h"
#include "app/FreeCamera.h"
#include "app/GameWindow.h"
#include "app/WatchClock.h"
#include "core/Initializer.h"
#include "engine/GameObject.h"

#include <CLI/CLI.hpp>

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
};

// Both sides get their planners and the camera its spectator controls; kept for restarts.
int Watch(const WatchOptions& options)
{
    options.skirmish.Apply();
    const int ai0 = BattleOptions::ResolveProfile(options.ai0);
    const int ai1 = BattleOptions::ResolveProfile(options.ai1);
    BattleScene::setup = [ai0, ai1, options](Initializer& initializer) {
        ComputerMatch::Prepare(initializer, ai0, ai1);
        WatchClock& clock = initializer.gameObject().AddComponent<WatchClock>();
        clock.speed = options.speed;
        clock.seconds = options.seconds;
        if (engine::GameObject* battle = initializer.gameObject().parent())
            if (engine::GameObject* camera = battle->Find("Main Camera"))
                camera->AddComponent<FreeCamera>();
    };
    const int status = GameWindow::PlayBattle(options.skirmish);
    BattleScene::setup = nullptr;
    return status;
}
}

void WatchCommand::Register(CLI::App& app, int& status)
{
    auto options = std::make_shared<WatchOptions>();
    CLI::App* command = app.add_subcommand("watch", "Opens the game window on a match of the computer against itself; arrows or WASD move the camera.");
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
    command->callback([&status, options] { status = Watch(*options); });
}
