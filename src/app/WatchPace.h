#pragma once

#include "engine/FramePace.h"
#include "engine/Ref.h"

#include <array>
#include <chrono>
#include <string>

namespace engine { class UIText; }
class MatchLog;

// The pace of a watched match, chosen by the watcher's keys, which a line on the screen shows:
// Space pauses and resumes, N runs one frame while paused, 1 to 5 choose 1x, 2x, 4x, 8x and as
// fast as possible. A replay plays its recorded frames, several per drawn frame to go faster,
// none while paused, so the battle changes only as recorded. A live match goes faster by the
// time scale, and as fast as possible by as many frames per drawn frame as fit.
class WatchPace : public engine::FramePace
{
public:
    static constexpr std::array<float, 4> speeds{1.0f, 2.0f, 4.0f, 8.0f};
    static constexpr int fastest = static_cast<int>(speeds.size()); // the speed past the last

    // A live match, or the replay `log` plays back (verifying) when given.
    explicit WatchPace(MatchLog* log = nullptr) : log(log) {}

    bool NextFrame(float realTime, int index, float& frameTime) override;

    // The keys and the state they chose, as the line on the screen shows them.
    std::string KeysLine() const;
    bool Paused() const { return paused; }
    int Speed() const { return speed; }
    // Whether a replay has played all its frames.
    bool Finished() const;

private:
    using Clock = std::chrono::steady_clock;

    void ReadKeys();
    void SpeedChoose(int chosen);
    bool LiveFrame(int index, float realTime, float& frameTime);
    bool ReplayFrame(int index, float realTime, float& frameTime);
    bool FitsInDrawnFrame(int index) const; // as fast as possible, while the picture keeps up
    void ShowKeys();
    std::string SpeedName() const;

    MatchLog* log;
    bool paused = false;
    bool stepping = false; // one frame owed while paused
    int speed = 0;         // index into `speeds`, or `fastest`
    double owed = 0.0;     // a replay's recorded seconds the real time has reached and not yet run
    Clock::time_point drawnStart;
    bool reported = false; // a replay's first difference was told
    engine::Ref<engine::UIText> keysLine;
};
