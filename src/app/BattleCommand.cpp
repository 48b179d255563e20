/*
 * Links the command line to the game window.
 */
#include "app/BattleCommand.h"

#include "app/BattleOptions.h"
#include "app/GameWindow.h"

#include <CLI/CLI.hpp>

#include <memory>

void BattleCommand::Register(CLI::App& app, int& status)
{
    // Shared with the callback, which runs after Register has returned; `status` must live that
    // long too.
    auto options = std::make_shared<BattleOptions>();
    CLI::App* command = app.add_subcommand("battle", "Opens the game window straight into a battle.");
    options->AddTo(*command);
    command->callback([&status, options] { status = GameWindow::PlayBattle(*options); });
}

int BattleCommand::RunMenu() { return GameWindow::PlayMenu(); }
