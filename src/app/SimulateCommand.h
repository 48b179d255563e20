#pragma once

namespace CLI { class App; }

class SimulateCommand
{
public:
    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);
};
