#pragma once

#include <iosfwd>
#include <string>

namespace CLI { class App; }
class ReplayFile;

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

private:
    // Why the replay cannot be played with this data folder; empty when it can.
    static std::string Refusal(const ReplayFile& replay, const std::string& dataDir);
};
