#include "app/ValidateCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

void ValidateCommand::Register(CLI::App& app, int& status)
{
    CLI::App* command = app.add_subcommand("validate", "Checks the races, templates and maps in a data folder.");
    command->callback([&status] {
        std::cerr << "rotsoil validate: not built yet\n";
        status = 1;
    });
}
