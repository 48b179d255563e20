#pragma once

#include "platform/PlatformInput.h"
#include "platform/Presenter.h"

#include <string>

namespace engine
{
class SceneManager;
}

namespace platform
{
class Window;

// The game loop of a window: input, then one frame of the current scene at real time
// (its logic, then the picture drawn at the frame's render point), then the swap. Runs
// until the window closes or the game quits.
class WindowDriver
{
public:
    struct Timing
    {
        long frames = 0;
        double logicSeconds = 0.0;  // frame logic without drawing
        double renderSeconds = 0.0; // drawing and presenting
    };

    WindowDriver(engine::SceneManager& scenes, Window& window) : scenes(scenes), window(window) {}

    bool Initialise(std::string& error) { return presenter.Initialise(error); }
    void Run();
    // One frame of `frameTime` seconds; false when the game should stop.
    bool Frame(float frameTime);

    const Timing& Timings() const { return timing; }
    Presenter& Painter() { return presenter; }

private:
    static constexpr float longestFrame = 0.1f; // a stall (a drag of the window) is not a leap in game time

    engine::SceneManager& scenes;
    Window& window;
    PlatformInput input;
    Presenter presenter;
    Timing timing;
};
}
