#pragma once

#include <iosfwd>
#include <string>

#include "app/ReplayFile.h"
#include "app/SimulateCommand.h"

namespace CLI { class App; }

// `rotsoil replay FILE`: plays a recorded match again headless, checks that it is still the
// same match second by second, and prints its outcome as `rotsoil simulate` does.
class ReplayCommand
{
public:
    struct Options
    {
        std::string file;
        bool json = false;
        std::string dataDir;
    };

    static void Register(CLI::App& app, int& status);
    // Answers 0 when the match played as recorded, 1 when it no longer does or the data is
    // broken, `refusedStatus` when the file is no usable replay for this data (one line on `err`).
    static int Run(const Options& options, std::ostream& out, std::ostream& err);

    static constexpr int refusedStatus = 2;

    // Reads the replay and checks that this program can play it on this data folder; false
    // with one line on `err` when it cannot. `command` names the command on that line.
    static bool Load(const std::string& command, const std::string& file, const std::string& dataDir, ReplayFile& replay, std::ostream& err);
    // The match a replay's setup starts, as `simulate` takes it.
    static SimulateCommand::Options MatchOptions(const ReplayFile::Setup& setup, bool json, const std::string& dataDir);

private:
    // Why the replay cannot be played with this data folder; empty when it can.
    static std::string Refusal(const ReplayFile& replay, const std::string& dataDir);
};
