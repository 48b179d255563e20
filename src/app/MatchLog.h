#pragma once

#include "app/BattleChecksum.h"

#include <cstdint>
#include <vector>

namespace engine { class Scene; }
class Contender;
class ReplayFile;

// A match's replay while the match runs: either it is written (the frame times the match ran,
// a checksum after every game second) or a recorded one is played back (its frame times
// given out, each second's checksum compared with the one recorded).
class MatchLog
{
public:
    enum class Mode
    {
        record,
        verify,
    };

    MatchLog(ReplayFile& replay, Mode mode) : replay(replay), mode(mode) {}

    // Whether another frame is to run: always when recording, while recorded frames are left
    // when verifying.
    bool HasFrame() const;
    // The time of the next frame: `frameTime` when recording, the recorded one when verifying.
    float NextFrame(float frameTime);
    // At the start of every frame: once past each whole game second, the battle's checksum is
    // recorded or compared. False from the first second whose checksum differs.
    bool Sample(double now, const engine::Scene& scene, const std::vector<const Contender*>& sides);

    // The first game second that differed, 0 while all agree.
    int FirstDifference() const { return difference; }
    // After the match: whether a played-back match ran as recorded, every second agreeing and
    // the match stopping where the recording stops; `rulesWentOn` tells that the rules would
    // have gone on when the recorded frames ran out. A recording always agrees.
    bool Agrees(bool rulesWentOn) const;

private:
    ReplayFile& replay;
    Mode mode;
    BattleChecksum checksum;
    std::size_t run = 0;         // the recorded frame run being played
    std::uint32_t runFrame = 0;  // frames of it already played
    std::size_t seconds = 0;     // game seconds sampled
    double nextSample = 1.0;
    int difference = 0;
};
