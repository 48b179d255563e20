#pragma once

#include "app/BattleOptions.h"

#include <iosfwd>
#include <string>

namespace CLI { class App; }

// `rotsoil simulate`: a whole match headless, as fast as the machine runs it.
class SimulateCommand
{
public:
    struct Options
    {
        BattleOptions skirmish;
        std::string ai0 = "none";   // side 0: a profile name, or "none" to leave it idle
        std::string ai1 = "Normal"; // side 1
        double maxMinutes = 30.0;   // game minutes after which an undecided match stops
        double seconds = 0.0;       // when above 0, stop after this many game seconds
        bool json = false;
        double trace = 0.0; // when above 0, a line per side every this many game seconds
        bool check = false; // the match's invariants after every game second; a fault stops it
        std::string dataDir;
    };

    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);
    // Answers the exit status: 0 after a match, 1 for broken data, `faultStatus` when a checked
    // invariant broke (the fault and the seed on `err`).
    static int Run(const Options& options, std::ostream& out, std::ostream& err);

    static constexpr int faultStatus = 3;
};
