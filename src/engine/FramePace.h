#pragma once

namespace engine
{
// Chooses the scene frames that a drawn frame runs and their times, for a driver that draws:
// one frame of real time while playing, none while paused (the picture is drawn again as it
// stands), several to play faster. It is also the one place between two scene frames, where
// a recording can look at a whole frame's outcome.
class FramePace
{
public:
    virtual ~FramePace() = default;

    // Asked before scene frame `index` (0, 1, ...) of a drawn frame that comes `realTime`
    // seconds of real time after the last one: false when the drawn frame runs no more scene
    // frames, else true with that frame's time in `frameTime`.
    virtual bool NextFrame(float realTime, int index, float& frameTime) = 0;
};
}
