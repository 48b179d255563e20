#pragma once

#include "app/BattleOptions.h"

#include <string>

namespace CLI { class App; }

class ScreenshotCommand
{
public:
    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);

private:
    struct Options
    {
        std::string out;
        std::string size = "1280x720";
        int frames = 30;
        bool demo = false;
        std::string icon; // a template name: its model alone, square
        BattleOptions battle;
    };

    static int Run(const Options& options);
    static int DrawIcon(const Options& options, int size);
    // "WxH" with both between 16 and 8192; false for anything else.
    static bool ParseSize(const std::string& text, int& width, int& height);
};
