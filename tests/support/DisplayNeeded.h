#pragma once

#include <string>

// Tests that draw need a display: an X server (real or xvfb-run) or SDL's off-screen
// OpenGL. Without one they skip, saying why.
class DisplayNeeded
{
public:
    static std::string SkipReason(const std::string& error);
    // Whether an X display is set, for a test that runs the game in a process of its own.
    static bool Present();
};
