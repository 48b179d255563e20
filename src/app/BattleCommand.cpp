#include "app/BattleCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

void BattleCommand::Register(CLI::App& app, int& status)
{
    CLI::App* command = app.add_subcommand("battle", "Opens the game window straight into a battle.");
    command->callback([&status] {
        std::cerr << "rotsoil battle: not built yet\n";
        status = 1;
    });
}

int BattleCommand::RunMenu()
{
    std::cerr << "rotsoil: the game window is not built yet\n";
    return 1;
}
