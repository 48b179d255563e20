/*
 * Grants a frame for index 0 alone and tells any current recorder of it first.
 */
#include "app/PlayPace.h"

#include "app/ReplayRecorder.h"

bool PlayPace::NextFrame(float realTime, int index, float& frameTime)
{
    if (index > 0)
        return false;
    frameTime = realTime;
    if (ReplayRecorder* recorder = ReplayRecorder::Current())
        recorder->NextFrame(frameTime);
    return true;
}
