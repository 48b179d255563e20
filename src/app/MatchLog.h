#pragma once

#include "app/BattleChecksum.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class Scene; }
class Contender;
class ReplayFile;
class Steerage;

// A match's replay while the match runs: either it is written (the frame times the match ran
// and the time scale they ran at, the user's commands, a checksum after every game second) or
// a recorded one is played back (its frame times and time scale given out, its commands given
// to the input component in their frames, each second's checksum compared with the one
// recorded).
class MatchLog
{
public:
    enum class Mode
    {
        play,   // nothing kept or compared: a match that is not recorded
        record,
        verify,
    };

    MatchLog(ReplayFile& replay, Mode mode) : replay(replay), mode(mode) {}

    // Whether another frame is to run: always when playing or recording, while recorded frames
    // are left when verifying.
    bool HasFrame() const;
    bool Verifying() const { return mode == Mode::verify; }
    // The time of the next frame: `frameTime` unless verifying, then the recorded one.
    // Called between frames, where the time scale of the next one is recorded, or set as it
    // was recorded: the pause and the game speed, whoever chose them.
    float NextFrame(float frameTime);
    // While recording: a command of the user in the current frame.
    void Command(std::string text);
    // While verifying: the recorded commands of the current frame, given as the user gave them.
    void PlayCommands(Steerage& steerage);
    // Whether a recorded command's text is one this program can play.
    static bool IsKnownCommand(std::string_view text);
    // The sides of the running match, in order, into `sides` (emptied first).
    static void Sides(std::vector<const Contender*>& sides);
    // At the start of every frame: once past each whole game second, the battle's checksum is
    // recorded or compared. False from the first second whose checksum differs.
    bool Sample(double now, const engine::Scene& scene, const std::vector<const Contender*>& sides);
    // The same for the running battle at the current game time, its sides as the match holds them.
    bool Sample(const engine::Scene& battle);

    // The first game second that differed, 0 while all agree.
    int FirstDifference() const { return difference; }
    // After the match: whether a played-back match ran as recorded, every second agreeing and
    // the match stopping where the recording stops; `rulesWentOn` tells that the rules would
    // have gone on when the recorded frames ran out. A recording always agrees.
    bool Agrees(bool rulesWentOn) const;

private:
    void TimeScale(); // records or sets the time scale of the frame about to run

    ReplayFile& replay;
    Mode mode;
    BattleChecksum checksum;
    std::vector<const Contender*> runningSides; // reused by every sample of the running battle
    long frame = -1;                // the frame running (or last run), from 0
    float timeScale = 1.0f;         // as a battle starts, until a recorded change
    std::size_t nextScale = 0;      // verifying: the next command to look at for a time scale
    std::size_t nextCommand = 0;    // verifying: the next command to look at for the user
    std::size_t run = 0;         // the recorded frame run being played
    std::uint32_t runFrame = 0;  // frames of it already played
    std::size_t seconds = 0;     // game seconds sampled
    double nextSample = 1.0;
    int difference = 0;
};
