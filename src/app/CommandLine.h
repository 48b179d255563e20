#pragma once

// The `rotsoil` command line: one subcommand per tool, each registered by its own class.
class CommandLine
{
public:
    static int Run(int argc, char** argv);
};
