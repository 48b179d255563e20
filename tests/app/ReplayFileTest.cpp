/*
 * Tests the replay format in memory, through Encode and Decode, without playing a battle. Sample
 * builds one small replay with each kind of record; the tests read it back, damage its bytes and
 * compare the reasons given for refusing it. Rehashed repairs the trailing hash after a change, so
 * that the checks behind the checksum can be reached as well.
 */
#include "app/ReplayFile.h"
#include "engine/Fnv1aHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
ReplayFile Sample()
{
    ReplayFile replay;
    replay.dataFingerprint = 0x0123456789abcdefull;
    // In order: map, both races, both computer players, seed, seconds and the checked flag.
    replay.setup = {"Forest", "Undead", "Humans", "Random", "none", 77, 90.5, true};
    // A hundred equal frames followed by one of another length must make two runs, with counts 100
    // and 1.
    for (int frame = 0; frame < 100; ++frame)
        replay.AddFrame(1.0f / 60.0f);
    replay.AddFrame(0.05f);
    replay.commands = {{3, "select 12"}, {40, "march 10.5 0 33 attack"}};
    // The largest 64-bit value shows that a checksum keeps its full width in the file.
    replay.checksums = {1, 2, 0xffffffffffffffffull};
    return replay;
}

// The bytes with the trailer hash written anew, as a forger or a buggy writer would leave them.
std::string Rehashed(std::string bytes)
{
    constexpr std::size_t trailer = sizeof(std::uint64_t);
    engine::Fnv1aHash hash;
    // Hashes everything before the last eight bytes, so the input must be at least that long.
    hash.Add(std::string_view(bytes).substr(0, bytes.size() - trailer));
    std::uint64_t value = hash.Value();
    // Writes the lowest byte first, whatever the machine's own byte order: 0x0102 is stored as 02
    // 01 and then zeros.
    for (std::size_t i = 0; i < trailer; ++i, value >>= 8)
        bytes[bytes.size() - trailer + i] = static_cast<char>(value & 0xFFu);
    return bytes;
}
}

TEST(ReplayFileTest, AReplayReadsBackAsWrittenWithEqualFramesInOneRun)
{
    const ReplayFile written = Sample();
    ASSERT_EQ(written.frames.size(), 2u) << "equal frame times share a run";
    EXPECT_EQ(written.FrameCount(), 101);

    ReplayFile read;
    std::string error;
    ASSERT_TRUE(read.Decode(written.Encode(), error)) << error;
    EXPECT_EQ(read.program, ReplayFile::programVersion);
    EXPECT_EQ(read.dataFingerprint, written.dataFingerprint);
    EXPECT_EQ(read.setup.map, "Forest");
    EXPECT_EQ(read.setup.ai0, "Random");
    EXPECT_EQ(read.setup.ai1, "none");
    EXPECT_EQ(read.setup.seed, 77u);
    EXPECT_EQ(read.setup.seconds, 90.5);
    EXPECT_TRUE(read.setup.checked);
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].count, 100u);
    EXPECT_EQ(read.frames[1].frameTime, 0.05f);
    ASSERT_EQ(read.commands.size(), 2u);
    EXPECT_EQ(read.commands[1].frame, 40u);
    EXPECT_EQ(read.commands[1].text, "march 10.5 0 33 attack");
    EXPECT_EQ(read.checksums, written.checksums);
}

// Every shortened copy and every copy with one byte changed is refused, and the replay that
// tried to read it stays as it was.
TEST(ReplayFileTest, EveryTruncatedOrAlteredCopyIsRefused)
{
    const std::string bytes = Sample().Encode();
    ReplayFile kept = Sample();
    // The replay is filled before the loops, so a failed Decode that cleared or half replaced it
    // would show in the two checks at the end.
    std::string error;
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(kept.Decode(bytes.substr(0, length), error)) << "cut to " << length << " bytes";
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string altered = bytes;
        // Flipping one bit makes the byte differ whatever it held.
        altered[at] = static_cast<char>(altered[at] ^ 0x10);
        EXPECT_FALSE(kept.Decode(altered, error)) << "byte " << at << " altered";
    }
    EXPECT_EQ(kept.commands.size(), 2u);
    EXPECT_EQ(kept.setup.map, "Forest");
}

TEST(ReplayFileTest, TheReasonTellsAForeignFileFromAnotherVersionAndADamagedOne)
{
    const std::string bytes = Sample().Encode();
    std::string otherVersion = bytes;
    // The version follows the eight magic bytes, lowest byte first. The hash is deliberately not
    // renewed: the version must be reported before the checksum is looked at.
    otherVersion[8] = 9;
    // A record count far beyond the file, under a trailer that matches: refused before
    // anything is reserved for it.
    const ReplayFile::Setup& setup = Sample().setup;
    std::size_t names = 0;
    // Each name is stored as a four-byte length and its characters. Here that is 28 characters and
    // five lengths, 48 bytes.
    for (const std::string& name : {setup.map, setup.race0, setup.race1, setup.ai0, setup.ai1})
        names += 4 + name.size();
    // Magic, version, program, fingerprint, the setup's names, seed, seconds and checked.
    const std::size_t frameCountAt = 8 + 4 + 4 + ReplayFile::programVersion.size() + 8 + names + 4 + 8 + 4;
    // Sample has two runs, so the count's lowest byte is 2. This catches a change of the layout
    // before the wrong bytes are overwritten.
    ASSERT_EQ(bytes[frameCountAt], 2) << "the frame runs' count";
    std::string hugeCount = bytes;
    // Turns the count into 0x7f7f7f7f, over two thousand million runs.
    std::memset(hugeCount.data() + frameCountAt, 0x7f, 4);
    // The reasons follow the order of the checks: magic, version, checksum, then the records. With
    // "extra" appended, Rehashed overwrites only the last eight bytes, so five bytes of the old
    // trailer are left over as content no record claims.
    const struct
    {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"{\"not\": \"a replay\"}", "not a replay file"},
        {"", "not a replay file"},
        {otherVersion, "replay format version 9, this program reads version 1"},
        {bytes.substr(0, bytes.size() - 1), "truncated or damaged: its checksum does not match its content"},
        {Rehashed(hugeCount), "damaged: its records do not fit its length"},
        {Rehashed(bytes + "extra"), "damaged: its records do not fit its length"},
    };
    for (const auto& broken : cases) {
        ReplayFile replay;
        std::string error;
        EXPECT_FALSE(replay.Decode(broken.bytes, error));
        EXPECT_EQ(error, broken.reason);
    }
}
