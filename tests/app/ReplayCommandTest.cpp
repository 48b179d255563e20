/*
 * Checks that a recorded match plays again exactly, and that a recording which cannot is rejected
 * with the right status and message. Match sets up a recorded simulation, Recorded and Rewrite
 * load and store its file so that tests can alter it, and Replay builds the command that plays it
 * in a separate process. Status 0 means the same battle, 1 a battle that differs, and
 * ReplayCommand::refusedStatus a file that is not played. Most tests first record a sound match
 * and then change one thing about it.
 */
#include "app/ReplayCommand.h"
#include "app/ReplayFile.h"
#include "app/SimulateCommand.h"
#include "support/ProgramRun.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Two computer sides that build, train and fight within the minute and a half.
SimulateCommand::Options Match(const fs::path& record)
{
    SimulateCommand::Options options;
    options.ai0 = "Aggressive";
    options.ai1 = "Normal";
    options.skirmish.seed = 11;
    // Ninety game seconds give 90 checksums, and 5400 frames at 60 a second.
    options.seconds = 90.0;
    options.json = true;
    options.dataDir = ROTSOIL_DATA_DIR;
    options.record = record.string();
    return options;
}

ReplayFile Recorded(const fs::path& file)
{
    ReplayFile replay;
    std::string error;
    // Reports a failed read but still returns the replay, since an ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(replay.Read(file.string(), error)) << error;
    return replay;
}

void Rewrite(const ReplayFile& replay, const fs::path& file)
{
    std::string error;
    // A failure here leaves only this function; the calling test goes on and is marked as failed.
    ASSERT_TRUE(replay.Write(file.string(), error)) << error;
}

// The report without the wall time, which no two runs share.
nlohmann::json Outcome(const std::string& output)
{
    // Parsing without exceptions: text that is not JSON gives a discarded value, which is no
    // object, so nothing is erased from it.
    nlohmann::json report = nlohmann::json::parse(output, nullptr, false);
    if (report.is_object())
        report.erase("wallSeconds");
    return report;
}

std::string Replay(const fs::path& file) { return std::string(ROTSOIL_BINARY) + " replay --json " + file.string(); }
}

// The same setup played twice in one process, with statics left over from the first match,
// gives the same checksum every game second.
TEST(ReplayCommandTest, TheSameSetupGivesTheSameChecksumsTwiceInOneRun)
{
    TemporaryDirectory folder;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimulateCommand::Run(Match(folder.Path() / "first.replay"), out, err), 0) << err.str();
    ASSERT_EQ(SimulateCommand::Run(Match(folder.Path() / "second.replay"), out, err), 0) << err.str();

    const ReplayFile first = Recorded(folder.Path() / "first.replay");
    const ReplayFile second = Recorded(folder.Path() / "second.replay");
    // Checked before the lists are compared, because two empty recordings would be equal as well.
    ASSERT_EQ(first.checksums.size(), 90u);
    EXPECT_EQ(first.checksums, second.checksums);
    EXPECT_EQ(first.FrameCount(), 90 * 60);
    // A checksum that never changed would pass the comparison above without saying anything about
    // the battle.
    EXPECT_NE(first.checksums.front(), first.checksums.back()) << "the battle changes over the match";
}

TEST(ReplayCommandTest, AMatchRecordedInOneProcessReplaysInAnotherWithTheSameOutcome)
{
    TemporaryDirectory folder;
    const fs::path file = folder.Path() / "match.replay";
    const ProgramRun recorded = ProgramRun::Of(std::string(ROTSOIL_BINARY) + " simulate --json --ai0 Random --ai1 Aggressive --seed 4 --seconds 60 --record " +
                                               file.string());
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    // The 60 seconds hold 3600 frames. Even four bytes for each would take 14400, so this bound
    // holds only while equal frame times are stored together.
    EXPECT_LT(fs::file_size(file), 4096u);

    const ProgramRun replayed = ProgramRun::Of(Replay(file));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(Outcome(replayed.output), Outcome(recorded.output));
    // Guards the comparison above: two outputs without a real report must not count as the same
    // outcome.
    EXPECT_TRUE(Outcome(replayed.output).contains("sides")) << replayed.output;
}

// A recording the program no longer plays the same: the first game second that differs is
// named, and no outcome is printed.
TEST(ReplayCommandTest, AReplayThatNoLongerMatchesNamesTheFirstSecondThatDiffers)
{
    TemporaryDirectory folder;
    const fs::path file = folder.Path() / "match.replay";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimulateCommand::Run(Match(file), out, err), 0) << err.str();
    const ReplayFile original = Recorded(file);

    ReplayFile changed = original;
    // Index 0 belongs to game second 1, so index 36 is second 37. The second change, at index 50,
    // must not be the one reported. Flipping a bit makes sure the value differs.
    changed.checksums[36] ^= 1u;
    changed.checksums[50] ^= 1u;
    const ReplayFile shortened = [&] {
        ReplayFile cut = original;
        // Cuts the frames to 1800 and the checksums to 30, while the setup still asks for 90
        // seconds. Setting the last run's count is enough because the whole match is one run of
        // equal frames.
        cut.frames.back().count = 30 * 60;
        cut.checksums.resize(30);
        return cut;
    }();
    const struct
    {
        // Refers to the replays above, which outlive this table.
        const ReplayFile& replay;
        int second;
    } cases[] = {{changed, 37}, {shortened, 30}};
    for (const auto& broken : cases) {
        Rewrite(broken.replay, file);
        const ProgramRun run = ProgramRun::Of(Replay(file));
        EXPECT_EQ(run.status, 1) << run.output;
        // Compares the whole output, so a report printed beside the message would fail the case
        // too.
        EXPECT_EQ(run.output, "rotsoil replay: the replay no longer matches this program: the battle differs at game second " + std::to_string(broken.second) + "\n");
    }
    // The checksum sees the battle itself go another way, not only altered records.
    ReplayFile reseeded = original;
    // The match was recorded with seed 11. Where the battles part is not fixed, so only the start
    // of the message is looked for.
    reseeded.setup.seed = 12;
    Rewrite(reseeded, file);
    const ProgramRun run = ProgramRun::Of(Replay(file));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the battle differs at game second "), std::string::npos) << run.output;
}

TEST(ReplayCommandTest, ABrokenOrForeignFileOrOtherDataIsRefusedInOneLine)
{
    TemporaryDirectory folder;
    const fs::path file = folder.Path() / "match.replay";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimulateCommand::Run(Match(file), out, err), 0) << err.str();

    const fs::path damaged = folder.Path() / "damaged.replay";
    fs::copy_file(file, damaged);
    // Opened for reading and writing because writing alone would empty the file. One byte is
    // replaced and the length stays the same.
    std::fstream(damaged, std::ios::in | std::ios::out | std::ios::binary).seekp(60).put('\x7f');
    const fs::path truncated = folder.Path() / "truncated.replay";
    fs::copy_file(file, truncated);
    fs::resize_file(truncated, fs::file_size(file) / 2);
    const fs::path data = folder.Path() / "data";
    fs::copy(ROTSOIL_DATA_DIR, data, fs::copy_options::recursive);
    // A trailing newline leaves the JSON's meaning alone but changes the file's bytes, and that
    // already counts as other data.
    std::ofstream(data / "general.json", std::ios::app) << '\n';

    const struct
    {
        std::string arguments;
        std::string line;
    } cases[] = {
        {damaged.string(), damaged.string() + ": truncated or damaged: its checksum does not match its content"},
        {truncated.string(), truncated.string() + ": truncated or damaged: its checksum does not match its content"},
        {ROTSOIL_DATA_DIR "/general.json", ROTSOIL_DATA_DIR "/general.json: not a replay file"},
        {(folder.Path() / "missing.replay").string(), (folder.Path() / "missing.replay").string() + ": cannot be opened"},
        {folder.Path().string(), folder.Path().string() + ": is not a file"},
        {file.string() + " --data " + data.string(), file.string() + " refused: it was recorded with other data"},
    };
    for (const auto& refused : cases) {
        const ProgramRun run = ProgramRun::Of(std::string(ROTSOIL_BINARY) + " replay " + refused.arguments);
        EXPECT_EQ(run.status, ReplayCommand::refusedStatus) << run.output;
        ASSERT_EQ(ProgramRun::Lines(run.output).size(), 1u) << run.output;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // beginning of the line.
        EXPECT_EQ(run.output.rfind("rotsoil replay: " + refused.line, 0), 0u) << run.output;
    }
}
