/*
 * Checks that replacing a file is all or nothing: the new content arrives whole, or the old file
 * stays and an error tells why. Failure is provoked with a real limit on file size, set for one
 * scope by a guard object, and with targets that cannot be replaced. Counting the entries of the
 * folder shows whether temporary files were left behind.
 */
#include "engine/AtomicFile.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>

using engine::AtomicFile;

namespace
{
// Binary mode returns the bytes as they are on disk.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::size_t EntryCount(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// Lowers the largest file this process may write, as a nearly full disk would, for one test.
class FileSizeLimit
{
public:
    // The old limit is read first, as it is both the base for the lowered one and what the
    // destructor restores. The limit holds for the whole process, so nothing else should write
    // large files while such an object lives.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of ending the process
        rlimit lowered = previous;
        // Just the soft limit changes. An ordinary process may raise that again up to the hard
        // limit, but could not undo a lowered hard limit.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler does, so the signal stays ignored for as
        // long as the low limit is in force.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingElse)
{
    TemporaryDirectory folder;
    const auto file = folder.Path() / "shot.png";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(file, "second", error)) << error;
    EXPECT_EQ(ReadFile(file), "second");
    // One entry after two writes: no temporary file remains beside the target.
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

// A full disk: the write fails, says so, and the old file is as it was.
TEST(AtomicFileTest, AFailedWriteKeepsTheOldFile)
{
    TemporaryDirectory folder;
    const auto file = folder.Path() / "shot.png";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "old picture", error)) << error;
    {
        // 64 bytes lie well below the 4096 written, so the write breaks off partway. The inner
        // block ends the limit before the results are checked.
        const FileSizeLimit nearlyFull(64);
        EXPECT_FALSE(AtomicFile::Write(file, std::string(4096, 'x'), error));
    }
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), "old picture");
    EXPECT_EQ(EntryCount(folder.Path()), 1u) << "the temporary file is removed";
}

TEST(AtomicFileTest, OnlyRegularFilesAreReplaced)
{
    TemporaryDirectory folder;
    std::string error;
    // A device, not a file: replacing it by a rename would put an ordinary file in its place.
    EXPECT_FALSE(AtomicFile::Write("/dev/full", "picture", error));
    EXPECT_EQ(error, "/dev/full: not a regular file, left as it is");
    EXPECT_FALSE(AtomicFile::Write(folder.Path(), "picture", error)) << "a folder";
    // The parent folder does not exist, and it is not created on the way; the write fails instead.
    EXPECT_FALSE(AtomicFile::Write(folder.Path() / "missing" / "shot.png", "picture", error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}
