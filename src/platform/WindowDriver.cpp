/*
 * Turns wall-clock time into scene frames and splits the cost of each drawn frame into logic and
 * drawing. Run measures the time since its previous pass and hands it to Frame, which pumps input,
 * publishes the drawable size, advances the scene, draws and swaps. Without a pace the draw is
 * handed to the scene manager as a callback; with one, PacedFrames finishes first and the draw
 * follows.
 */
#include "platform/WindowDriver.h"

#include "platform/Window.h"

#include "engine/AppServices.h"
#include "engine/FramePace.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

namespace platform
{
namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
}

void WindowDriver::Run()
{
    Clock::time_point last = Clock::now();
    for (;;) {
        const Clock::time_point now = Clock::now();
        // A pass 0.5 s after the last counts as 0.1 s; the rest is dropped, because `last` still
        // moves on to `now`.
        const float frameTime = std::min(static_cast<float>(std::chrono::duration<double>(now - last).count()), longestFrame);
        last = now;
        if (!Frame(frameTime))
            return;
    }
}

bool WindowDriver::Frame(float frameTime)
{
    if (!input.Pump(window) || engine::AppServices::TakeQuitRequest())
        return false;
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    engine::Screen::SetSize(width, height);

    const Clock::time_point start = Clock::now();
    double drawing = 0.0;
    const auto draw = [&] {
        const Clock::time_point drawStart = Clock::now();
        presenter.Draw(scenes.Current(), width, height);
        drawing += SecondsSince(drawStart);
    };
    if (pace) {
        PacedFrames(frameTime);
        draw();
    } else {
        scenes.Frame(frameTime, draw);
    }
    const Clock::time_point swapStart = Clock::now();
    window.Swap();
    drawing += SecondsSince(swapStart);

    ++timing.frames;
    timing.renderSeconds += drawing;
    // The draw may run inside the scene's frame, so its share is subtracted: 10 ms in all with 6
    // ms drawing leaves 4 ms of logic.
    timing.logicSeconds += SecondsSince(start) - drawing;
    return true;
}

void WindowDriver::PacedFrames(float realTime)
{
    float frameTime = 0.0f;
    // When the pace refuses index 0, no scene frame runs and the unchanged scene is drawn again.
    for (int index = 0; pace->NextFrame(realTime, index, frameTime); ++index) {
        // A key pressed or a finger lifted in this drawn frame counts in its first scene frame only.
        if (index > 0)
            engine::Input::BeginFrame();
        scenes.Frame(frameTime);
    }
}
}
