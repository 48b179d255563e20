/*
 * Records a match as frame times, commands and checksums, or plays such a recording back and
 * compares. NextFrame opens each frame: it moves the frame number on, settles the time scale and
 * answers the frame's length. Command and PlayCommands write and read by that number, and Sample
 * takes a checksum at most once per game second. In play mode frame times pass through unchanged
 * and nothing is stored.
 */
#include "app/MatchLog.h"

#include "app/ReplayFile.h"
#include "control/PlayerCommand.h"
#include "core/Controller.h"
#include "core/Info.h"
#include "engine/Time.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>

namespace
{
// Speed changes share the command list with the player's orders; this prefix, with its space,
// tells them apart.
constexpr std::string_view speedVerb = "speed ";

bool IsSpeed(std::string_view text) { return text.starts_with(speedVerb); }

// The text must already have passed IsSpeed. The whole rest has to be a number: "speed 1.5" is
// accepted, while "speed 1.5x", "speed inf" and "speed -1" are refused.
bool ReadSpeed(std::string_view text, float& scale)
{
    const std::string_view number = text.substr(speedVerb.size());
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), scale);
    return !number.empty() && error == std::errc() && end == number.data() + number.size() && std::isfinite(scale) && scale >= 0.0f;
}

std::string SpeedText(float scale)
{
    // to_chars without a precision writes the shortest text that reads back as the same float, so
    // playback gets the exact recorded scale.
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), scale);
    return std::string(speedVerb) + std::string(digits.data(), written.ptr);
}
}

// In verify mode this must be asked before NextFrame, which indexes the runs without a test.
bool MatchLog::HasFrame() const
{
    return mode != Mode::verify || run < replay.frames.size();
}

float MatchLog::NextFrame(float frameTime)
{
    ++frame;
    if (mode == Mode::play)
        return frameTime;
    // After the frame number has moved on, so that a changed speed is stored under the frame it
    // first applies to.
    TimeScale();
    if (mode == Mode::record) {
        replay.AddFrame(frameTime);
        return frameTime;
    }
    const ReplayFile::FrameRun& current = replay.frames[run];
    // Equal frame times are stored as one run with a count. With a count of 3 the third call moves
    // to the next run, yet still answers the old run's time through `current`.
    if (++runFrame == current.count) {
        ++run;
        runFrame = 0;
    }
    return current.frameTime;
}

void MatchLog::TimeScale()
{
    if (mode == Mode::record) {
        // Comparing bits tells 0.0 from -0.0, which == would treat as equal.
        if (std::bit_cast<std::uint32_t>(engine::Time::timeScale()) != std::bit_cast<std::uint32_t>(timeScale)) {
            timeScale = engine::Time::timeScale();
            replay.commands.push_back({static_cast<std::uint32_t>(frame), SpeedText(timeScale)});
        }
        return;
    }
    const std::vector<ReplayFile::Command>& commands = replay.commands;
    // This cursor is separate from nextCommand: both walk the same list, and each passes over the
    // other's entries.
    for (; nextScale < commands.size() && commands[nextScale].frame <= frame; ++nextScale)
        if (IsSpeed(commands[nextScale].text))
            ReadSpeed(commands[nextScale].text, timeScale);
    // Set before every frame, so that nothing but the recording chooses it.
    engine::Time::SetTimeScale(timeScale);
}

void MatchLog::Command(std::string text)
{
    // Orders given before the first frame have no number to be stored under and are dropped.
    if (mode == Mode::record && frame >= 0)
        replay.commands.push_back({static_cast<std::uint32_t>(frame), std::move(text)});
}

void MatchLog::PlayCommands(Steerage& steerage)
{
    const std::vector<ReplayFile::Command>& commands = replay.commands;
    // The cursor only moves forward, so a command is applied once, in recorded order.
    for (; nextCommand < commands.size() && commands[nextCommand].frame <= frame; ++nextCommand)
        if (!IsSpeed(commands[nextCommand].text))
            PlayerCommand::Apply(commands[nextCommand].text, steerage);
}

bool MatchLog::IsKnownCommand(std::string_view text)
{
    float scale = 0.0f;
    return IsSpeed(text) ? ReadSpeed(text, scale) : PlayerCommand::IsKnown(text);
}

void MatchLog::Sides(std::vector<const Contender*>& sides)
{
    // The caller's vector is refilled, and stays empty while there is no controller.
    sides.clear();
    if (Info::controller)
        for (const auto& side : Info::controller->contender)
            if (side)
                sides.push_back(side.Get());
}

bool MatchLog::Sample(double now, const engine::Scene& scene, const std::vector<const Contender*>& sides)
{
    if (difference != 0)
        return false;
    // The checksum walks every object of the battle: only for a replay.
    if (mode == Mode::play || now < nextSample)
        return true;
    // The next whole second after `now`: a sample at 12.3 sets 13.0. If a long frame then lands on
    // 15.7, one sample is taken and the next is due at 16.0.
    nextSample = std::floor(now) + 1.0;
    const std::uint64_t value = checksum.Of(scene, sides);
    ++seconds;
    if (mode == Mode::record)
        replay.checksums.push_back(value);
    else if (seconds > replay.checksums.size() || replay.checksums[seconds - 1] != value)
        difference = static_cast<int>(std::floor(now));
    return difference == 0;
}

bool MatchLog::Sample(const engine::Scene& battle)
{
    Sides(runningSides);
    return Sample(engine::Time::timePrecise(), battle, runningSides);
}

bool MatchLog::Agrees(bool rulesWentOn) const
{
    if (mode != Mode::verify)
        return true;
    // Both recorded lists must be used up as well, so a replay that stops early does not agree
    // even if all its samples matched.
    return difference == 0 && !rulesWentOn && run == replay.frames.size() && seconds == replay.checksums.size();
}
