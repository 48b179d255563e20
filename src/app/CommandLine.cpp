#include "app/CommandLine.h"

#include "app/BattleCommand.h"
#include "app/PathCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SimulateCommand.h"
#include "app/ValidateCommand.h"
#include "app/WatchCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace
{
constexpr int usageError = 2;
}

int CommandLine::Run(int argc, char** argv)
{
    CLI::App app{"Rotsoil: a real-time strategy skirmish. Without a command, opens the game window on the main menu."};
    app.require_subcommand(0, 1);
    int status = 0;
    BattleCommand::Register(app, status);
    SimulateCommand::Register(app, status);
    ValidateCommand::Register(app, status);
    PathCommand::Register(app, status);
    ScreenshotCommand::Register(app, status);
    WatchCommand::Register(app, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return usageError;
    }
    if (app.get_subcommands().empty())
        return BattleCommand::RunMenu();
    return status;
}
