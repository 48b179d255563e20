#pragma once

#include <string>

class BoolGrid;

namespace CLI { class App; }

class PathCommand
{
public:
    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);

private:
    struct Options
    {
        std::string map;
        std::string grid;
        std::string from;
        std::string to;
        std::string enemyBuilding;
        bool enemyUnit = false;
    };

    static int Run(const Options& options);
    // The walk grid of --map or --grid; false, with the reason on stderr, when it cannot be read.
    static bool LoadWalkGrid(const Options& options, BoolGrid& walkGrid);
    // Whether the cell of point (x, z) lies in the grid; says on stderr when it does not.
    static bool InsideGrid(const char* option, const float* point, const BoolGrid& walkGrid);
    // Reads `count` comma-separated finite numbers; false when the text is anything else.
    static bool ParseNumbers(const std::string& text, int count, float* values);
};
