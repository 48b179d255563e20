/*
 * Registers every subcommand, parses the arguments and turns the outcome into the process status.
 * All the registrations are handed the same `status`, which Run returns after a command; without
 * one, the menu's own result is returned instead.
 */
#include "app/CommandLine.h"

#include "app/BattleCommand.h"
#include "app/PathCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SimulateCommand.h"
#include "app/ValidateCommand.h"
#include "app/WatchCommand.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <sstream>

namespace
{
constexpr int usageError = 2;
}

CLI::Validator CommandLine::PositiveUpTo(double most)
{
    std::ostringstream range;
    range << "a number above 0 and at most " << most;
    return CLI::Validator(
        [most, wanted = range.str()](std::string& text) {
            // After the number only blanks may remain: "3 " passes, "3x" fails. CLI11 takes an
            // empty string as acceptance and any other text as the error.
            double value = 0.0;
            std::istringstream stream(text);
            const bool read = static_cast<bool>(stream >> value) && (stream >> std::ws).eof();
            return read && std::isfinite(value) && value > 0.0 && value <= most ? std::string() : "expected " + wanted + ", got " + text;
        },
        "NUMBER");
}

int CommandLine::Run(int argc, char** argv)
{
    CLI::App app{"Rotsoil: a real-time strategy skirmish. Without a command, opens the game window on the main menu."};
    app.require_subcommand(0, 1);
    int status = 0;
    BattleCommand::Register(app, status);
    SimulateCommand::Register(app, status);
    ReplayCommand::Register(app, status);
    ValidateCommand::Register(app, status);
    PathCommand::Register(app, status);
    ScreenshotCommand::Register(app, status);
    WatchCommand::Register(app, status);
    // CLI11's help signals derive from ParseError, so they are caught first and keep their own
    // exit code; every other parse error is printed and becomes status 2.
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
