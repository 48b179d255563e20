#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A recorded match: what it was started with, the frame times it ran, the user's interpreted
// commands and a checksum of the battle after every game second. Written and read as the
// binary layout of docs/replay-format.md.
class ReplayFile
{
public:
    static constexpr std::uint32_t formatVersion = 1;
    // Raised with every release; a replay names the program that made it, so that a
    // mismatch can be explained when it no longer plays the same.
    inline static const std::string programVersion = "0.9.0";

    struct Setup
    {
        std::string map;
        std::string race0;
        std::string race1;
        std::string ai0; // profile names as given, "Random" and "none" included
        std::string ai1;
        std::uint32_t seed = 0;
        double seconds = 0.0; // game seconds after which the match stops undecided
        // The match's invariants were checked every game second, so a recording may end at a fault.
        bool checked = false;
    };

    // `count` frames in a row that ran `frameTime` each; a headless match is one run.
    struct FrameRun
    {
        std::uint32_t count = 0;
        float frameTime = 0.0f;
    };

    // A user command as the game interpreted it, applied at the start of frame `frame`.
    struct Command
    {
        std::uint32_t frame = 0;
        std::string text;
    };

    std::string program = programVersion; // the version that recorded it
    std::uint64_t dataFingerprint = 0;
    Setup setup;
    std::vector<FrameRun> frames;
    std::vector<Command> commands;
    std::vector<std::uint64_t> checksums; // index 0 is game second 1

    void AddFrame(float frameTime);
    long FrameCount() const;

    // False, with `error` saying why, when the file could not be written.
    bool Write(const std::string& path, std::string& error) const;
    // False, with `error` a short reason (not a replay, another format version, truncated,
    // damaged), when the file cannot be used; the replay is then left as it was.
    bool Read(const std::string& path, std::string& error);

    // The file's bytes, and back; Decode refuses as Read does.
    std::string Encode() const;
    bool Decode(const std::string& bytes, std::string& error);
};
