#pragma once

namespace CLI { class App; }

class BattleCommand
{
public:
    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);
    static int RunMenu(); // the game window on the main menu
};
