#include "app/MatchLog.h"

#include "app/ReplayFile.h"

#include <cmath>

bool MatchLog::HasFrame() const
{
    return mode == Mode::record || run < replay.frames.size();
}

float MatchLog::NextFrame(float frameTime)
{
    if (mode == Mode::record) {
        replay.AddFrame(frameTime);
        return frameTime;
    }
    const ReplayFile::FrameRun& current = replay.frames[run];
    if (++runFrame == current.count) {
        ++run;
        runFrame = 0;
    }
    return current.frameTime;
}

bool MatchLog::Sample(double now, const engine::Scene& scene, const std::vector<const Contender*>& sides)
{
    if (difference != 0)
        return false;
    if (now < nextSample)
        return true;
    nextSample = std::floor(now) + 1.0;
    const std::uint64_t value = checksum.Of(scene, sides);
    ++seconds;
    if (mode == Mode::record)
        replay.checksums.push_back(value);
    else if (seconds > replay.checksums.size() || replay.checksums[seconds - 1] != value)
        difference = static_cast<int>(std::floor(now));
    return difference == 0;
}

bool MatchLog::Agrees(bool rulesWentOn) const
{
    if (mode == Mode::record)
        return true;
    return difference == 0 && !rulesWentOn && run == replay.frames.size() && seconds == replay.checksums.size();
}
