/*
 * Steps the scene manager by one fixed frame time per frame; the game-time run hands its end
 * condition to the conditional run, which enforces the limit.
 */
#include "engine/HeadlessDriver.h"

#include "engine/Time.h"

namespace engine
{
void HeadlessDriver::RunFrames(long count)
{
    for (long i = 0; i < count; ++i)
        scenes.Frame(frameTime);
}

void HeadlessDriver::RunGameSeconds(double seconds, long maxFrames)
{
    const Scene* scene = scenes.Current();
    // The tiny slack keeps rounding in the clock from costing an extra frame.
    const double end = Time::timePrecise() + seconds - 1e-9;
    if (maxFrames < 0)
        maxFrames = static_cast<long>(seconds / frameTime * 100.0) + 10;
    RunWhile([&] { return scenes.Current() == scene && Time::timePrecise() < end; }, maxFrames);
}

bool HeadlessDriver::RunWhile(const std::function<bool()>& condition, long maxFrames)
{
    for (long frame = 0; frame < maxFrames; ++frame) {
        if (!condition())
            return true;
        scenes.Frame(frameTime);
    }
    return !condition();
}
}
