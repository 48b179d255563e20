/*
 * Runs the command through a shell pipe with both streams merged, reading to the end before pclose
 * yields the status.
 */
#include "support/ProgramRun.h"

#include <array>
#include <cstdio>
#include <sstream>

#include <sys/wait.h>

ProgramRun ProgramRun::Of(const std::string& commandLine)
{
    ProgramRun result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> ProgramRun::Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A closing newline adds no empty line: "a\nb\n" gives two entries.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
