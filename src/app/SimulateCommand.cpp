#include "app/SimulateCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

void SimulateCommand::Register(CLI::App& app, int& status)
{
    CLI::App* command = app.add_subcommand("simulate", "Plays a headless match and prints the outcome.");
    command->callback([&status] {
        std::cerr << "rotsoil simulate: not built yet\n";
        status = 1;
    });
}
