#pragma once

#include "app/BattleOptions.h"

#include <iosfwd>
#include <string>

namespace CLI { class App; }
class MatchLog;
class ReplayFile;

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
        std::string record; // when set, the match's replay is written to this file
    };

    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);
    // Answers the exit status: 0 after a match, 1 for broken data, `faultStatus` when a checked
    // invariant broke (the fault and the seed on `err`).
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
    // Plays a recorded match again, set up by `options` (made from the replay's setup), with
    // its frame times, and prints its outcome; answers 0 when every game second's checksum
    // agrees with the recording, 1 from the first one that differs (named on `err`) or when
    // the data cannot be loaded.
    static int Replay(const Options& options, const ReplayFile& replay, std::ostream& out, std::ostream& err);
    // Settles what the battle about to be built starts with, as `options` say: the registry's
    // settings, the seeded numbers, each side's profile, and (for a replay in `log`) the user's
    // recorded side. Once the data is loaded, before the battle scene loads.
    static void Prepare(const Options& options, MatchLog& log);

    static constexpr int faultStatus = 3;

private:
    static int Play(const Options& options, MatchLog& log, std::ostream& out, std::ostream& err);
};
