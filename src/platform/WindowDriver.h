#pragma once

#include "platform/PlatformInput.h"
#include "platform/Presenter.h"

#include <string>

namespace engine
{
class FramePace;
class SceneManager;
}

namespace platform
{
class Window;

// The game loop of a window: input, then one frame of the current scene at real time
// (its logic, then the picture drawn at the frame's render point), then the swap. Runs
// until the window closes or the game quits. Given a pace, the game chooses instead how many
// scene frames each drawn frame runs and their times; the picture is then drawn after them.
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
    // One drawn frame `frameTime` seconds of real time after the last; false when the game
    // should stop.
    bool Frame(float frameTime);
    // The pace outlives the driver's use of it; null gives back one frame of real time.
    void SetPace(engine::FramePace* chosen) { pace = chosen; }

    const Timing& Timings() const { return timing; }
    Presenter& Painter() { return presenter; }

private:
    void PacedFrames(float realTime);

    static constexpr float longestFrame = 0.1f; // a stall (a drag of the window) is not a leap in game time

    engine::SceneManager& scenes;
    Window& window;
    PlatformInput input;
    Presenter presenter;
    Timing timing;
    engine::FramePace* pace = nullptr;
};
}
