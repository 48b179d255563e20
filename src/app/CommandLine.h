#pragma once

#include <string>

namespace CLI { class Validator; }

// The `rotsoil` command line: one subcommand per tool, each registered by its own class.
class CommandLine
{
public:
    static int Run(int argc, char** argv);

    // A finite number above 0 and at most `most`; anything else is a usage error (status 2).
    static CLI::Validator PositiveUpTo(double most);
};
