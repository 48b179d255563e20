/*
 * Advances the scaled and unscaled clocks by one frame; a reset clears only the scaled one.
 */
#include "engine/Time.h"

namespace engine
{
void Time::BeginFrame(float frameTime)
{
    ++frames;
    unscaledDelta = frameTime;
    frameDelta = frameTime * scale;
    realTime += frameTime;
    gameTime += frameDelta;
}

void Time::ResetSceneClock()
{
    gameTime = 0.0;
    frameDelta = 0.0f;
}
}
