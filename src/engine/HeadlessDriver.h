#pragma once

#include "engine/SceneManager.h"

#include <functional>

namespace engine
{
// Runs frames with a fixed frame time and no window, as fast as the machine allows.
// The same seed and the same inputs give the same match.
class HeadlessDriver
{
public:
    explicit HeadlessDriver(SceneManager& scenes, float frameTime = 1.0f / 60.0f) : scenes(scenes), frameTime(frameTime) {}

    void RunFrames(long count);
    // Runs until `seconds` of game time have passed in the current scene, or the scene
    // changes, or `maxFrames` frames ran (by default enough for time scale 0.01 and up,
    // so a frozen game cannot hang the caller).
    void RunGameSeconds(double seconds, long maxFrames = -1);
    // Runs while the condition holds, at most `maxFrames` frames; answers whether it stopped
    // because the condition went false.
    bool RunWhile(const std::function<bool()>& condition, long maxFrames);

    float FrameTime() const { return frameTime; }

private:
    SceneManager& scenes;
    float frameTime;
};
}
