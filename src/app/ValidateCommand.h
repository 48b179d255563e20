#pragma once

#include <iosfwd>
#include <string>

namespace CLI { class App; }

class ValidateCommand
{
public:
    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);
    // Loads and checks a data folder as the game does: one line per problem on `err`, or a
    // summary on `out`. Answers the exit status: 0 when the data is sound, 1 otherwise.
    static int Run(const std::string& dataDir, std::ostream& out, std::ostream& err);
};
