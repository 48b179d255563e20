#include "app/ScreenshotCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

void ScreenshotCommand::Register(CLI::App& app, int& status)
{
    CLI::App* command = app.add_subcommand("screenshot", "Renders frames of a battle and saves a PNG.");
    command->callback([&status] {
        std::cerr << "rotsoil screenshot: not built yet\n";
        status = 1;
    });
}
