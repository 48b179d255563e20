/*
 * Reads DISPLAY to tell whether an X display is set and to word the skip reason, treating an empty
 * value like an unset one.
 */
#include "support/DisplayNeeded.h"

#include <cstdlib>

std::string DisplayNeeded::SkipReason(const std::string& error)
{
    const char* display = std::getenv("DISPLAY");
    return "no display for OpenGL 3.3 (DISPLAY " + (display && *display ? "is " + std::string(display) : std::string("is not set")) + "): " + error +
           "; run the tests under xvfb-run";
}

bool DisplayNeeded::Present()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}
