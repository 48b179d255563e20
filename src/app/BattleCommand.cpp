#include "app/BattleCommand.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "engine/SceneManager.h"
#include "platform/Window.h"
#include "platform/WindowDriver.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace
{
constexpr int windowWidth = 1280;
constexpr int windowHeight = 720;

// Opens the window on a battle with the given settings and plays until it closes.
int PlayBattle(const BattleOptions& options)
{
    std::vector<std::string> problems;
    if (!BattleScene::Register(ROTSOIL_DATA_DIR, problems)) {
        for (const std::string& problem : problems)
            std::cerr << problem << '\n';
        return 1;
    }
    options.Apply();
    platform::Window window;
    std::string error;
    if (!window.Open("Rotsoil", windowWidth, windowHeight, false, error)) {
        std::cerr << "rotsoil: cannot open the game window: " << error << '\n';
        return 1;
    }
    engine::SceneManager scenes;
    platform::WindowDriver driver(scenes, window);
    if (!driver.Initialise(error)) {
        std::cerr << "rotsoil: cannot draw in the game window: " << error << '\n';
        return 1;
    }
    scenes.LoadNow(BattleScene::index);
    driver.Run();
    return 0;
}
}

void BattleCommand::Register(CLI::App& app, int& status)
{
    auto options = std::make_shared<BattleOptions>();
    CLI::App* command = app.add_subcommand("battle", "Opens the game window straight into a battle.");
    options->AddTo(*command);
    command->callback([&status, options] { status = PlayBattle(*options); });
}

int BattleCommand::RunMenu()
{
    // The main menu is not part of this build: the window opens on a skirmish with the
    // default settings instead.
    std::cerr << "rotsoil: starting a skirmish with the default settings (see rotsoil battle --help)\n";
    return PlayBattle(BattleOptions());
}
