#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace platform
{
class Window;

// Feeds SDL's events into engine::Input once a frame: the mouse and its buttons (0 left,
// 1 right, 2 middle) and its wheel, the keys the game reads (Escape, R, arrows, WASD, the
// digits 1 to 8, Q, E, B, X, Enter and Backspace), and touch fingers. Screen points are drawable pixels from the lower left corner, so camera rays
// through them match the picture at any window size. F11 and Alt+Enter toggle full screen.
class PlatformInput
{
public:
    // Starts the frame's input and reads every pending event; false when the window was
    // asked to close.
    bool Pump(Window& window);
    void Handle(const SDL_Event& event, Window& window);

private:
    void Finger(const SDL_Event& event, const Window& window);
    int FingerId(std::int64_t finger);

    bool quit = false;
    std::map<std::int64_t, int> fingers; // SDL's finger ids to small numbers
};
}
