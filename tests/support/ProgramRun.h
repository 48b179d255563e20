#pragma once

#include <string>
#include <vector>

// Runs a shell command line and collects what it printed on stdout and stderr.
struct ProgramRun
{
    int status = -1; // the exit status, -1 when it did not exit normally
    std::string output;

    static ProgramRun Of(const std::string& commandLine);
    // What a program printed, a line each (stdout here, or any stream's text).
    static std::vector<std::string> Lines(const std::string& text);
};
