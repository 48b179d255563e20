/*
 * Checks how integer settings are read from and saved to a JSON file, with each test working in a
 * temporary folder. The constructor reads the file, and each SetInt saves at once and reports
 * whether that worked. A restart is played by making a second Settings on the same folder. Damaged
 * files, links, folders that cannot be written and the choice of the default folder are covered
 * too, with captured stderr showing which cases warn.
 */
#include "engine/Settings.h"

#include "support/ScopedVariable.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using engine::Settings;

namespace
{
void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    // Binary mode keeps the bytes as given, so a later comparison with the file's contents is
    // exact. The temporary stream closes at the end of the statement, before anyone reads the
    // file.
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<std::string> FileNames(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}
}

TEST(SettingsTest, ValuesSurviveARestart)
{
    TemporaryDirectory folder;
    const auto directory = folder.Path() / "config" / "rotsoil"; // created on first save
    {
        Settings settings(directory);
        EXPECT_FALSE(settings.HasKey("option0"));
        EXPECT_EQ(settings.GetInt("option0", 7), 7);
        EXPECT_TRUE(settings.SetInt("option0", 1));
        EXPECT_TRUE(settings.SetInt("volume", -40));
        // Written a second time, so the restart must find the last value and not the first.
        EXPECT_TRUE(settings.SetInt("option0", 0));
    }
    testing::internal::CaptureStderr();
    const Settings restarted(directory);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(restarted.HasKey("option0"));
    // The stored 0 must win over the default 7: a key that holds zero is not a missing key.
    EXPECT_EQ(restarted.GetInt("option0", 7), 0);
    EXPECT_EQ(restarted.GetInt("volume", 0), -40);
}

TEST(SettingsTest, SavingLeavesOnlyTheSettingsFile)
{
    TemporaryDirectory folder;
    Settings settings(folder.Path());
    for (int value = 0; value < 3; ++value)
        ASSERT_TRUE(settings.SetInt("option0", value));
    // Three saves must leave no working or backup file beside the settings.
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{Settings::fileName});
}

TEST(SettingsTest, MissingFileReadsAsDefaultsSilently)
{
    TemporaryDirectory folder;
    testing::internal::CaptureStderr();
    const Settings settings(folder.Path() / "never-made");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(settings.GetInt("option0", 3), 3);
    // Reading alone must not create the folder; that is left to the first save.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "never-made"));
}

TEST(SettingsTest, CorruptFileReadsAsDefaultsWithOneWarningAndIsKept)
{
    struct Case
    {
        const char* text;
        const char* problem; // part of the warning
    };
    // The two large numbers lie just outside what fits: 4294967296 is 2^32, and -2147483649 is one
    // below the smallest 32-bit int. They must be refused, not wrapped or cut down.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"option0\": 1", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"volume\": 3, \"option0\": \"1\"}", "\"option0\": not an integer"},
        {"{\"option0\": 1.5}", "\"option0\": not an integer"},
        {"{\"option0\": true}", "\"option0\": not an integer"},
        {"{\"option0\": 4294967296}", "\"option0\": not an integer"},
        {"{\"option0\": -2147483649}", "\"option0\": not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TemporaryDirectory folder;
        const auto file = folder.Path() / Settings::fileName;
        WriteFile(file, c.text);

        // Only the constructor runs while stderr is captured, so the warning has to come from
        // reading the file and not from a later lookup.
        testing::internal::CaptureStderr();
        const Settings settings(folder.Path());
        const std::string warning = testing::internal::GetCapturedStderr();

        // One line break means one warning, however many values the file holds.
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
        EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
        // In one case volume is a good integer beside a bad option0. A single bad value drops the
        // whole file, so volume must be missing as well.
        EXPECT_FALSE(settings.HasKey("volume"));
        EXPECT_EQ(settings.GetInt("option0", 5), 5);
        // Reading must leave the damaged file exactly as it was.
        EXPECT_EQ(ReadFile(file), c.text);
    }
}

TEST(SettingsTest, ExtremeIntegersAreKept)
{
    TemporaryDirectory folder;
    WriteFile(folder.Path() / Settings::fileName, "{\"low\": -2147483648, \"high\": 2147483647}");
    const Settings settings(folder.Path());
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(settings.GetInt("low", 0), -2147483647 - 1);
    EXPECT_EQ(settings.GetInt("high", 0), 2147483647);
}

TEST(SettingsTest, ChangingACorruptFileReplacesIt)
{
    TemporaryDirectory folder;
    WriteFile(folder.Path() / Settings::fileName, "garbage");
    testing::internal::CaptureStderr();
    Settings settings(folder.Path());
    // Ends the capture and drops the expected warning; the capture has to end before the next one
    // can begin.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(settings.SetInt("option0", 1));

    testing::internal::CaptureStderr();
    const Settings restarted(folder.Path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The restart reads without a warning, so the save wrote a whole new file and did not add to
    // the damaged text.
    EXPECT_EQ(restarted.GetInt("option0", 0), 1);
}

// The first save keeps the corrupt file aside, whose readable keys may matter to whoever wrote it.
TEST(SettingsTest, ACorruptFileIsKeptAsideBeforeTheFirstSave)
{
    TemporaryDirectory folder;
    // Cut off after a comma, so it cannot be parsed although both keys can still be read by eye.
    const std::string corrupt = "{\"option0\": 1, \"volume\": 7,";
    WriteFile(folder.Path() / Settings::fileName, corrupt);
    testing::internal::CaptureStderr();
    Settings settings(folder.Path());
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(settings.SetInt("option0", 0));
    // By now the settings file is a good one. Setting it aside again would overwrite the only copy
    // of the damaged text.
    ASSERT_TRUE(settings.SetInt("option0", 1));

    const std::filesystem::path bad = folder.Path() / (std::string(Settings::fileName) + Settings::badSuffix);
    EXPECT_EQ(ReadFile(bad), corrupt) << "the second save must not replace the kept file";
    // The plain name sorts before the same name with a suffix, which gives the order expected
    // here.
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{Settings::fileName, bad.filename().string()}));
}

// A settings file linked to one kept elsewhere (a dotfiles folder) stays a link; the save lands
// in the file it names.
TEST(SettingsTest, ASymlinkedFileIsWrittenThroughToItsTarget)
{
    TemporaryDirectory folder;
    const std::filesystem::path kept = folder.Path() / "dotfiles";
    std::filesystem::create_directories(kept);
    WriteFile(kept / "rotsoil-settings.json", "{\"option0\": 0}");
    const std::filesystem::path config = folder.Path() / "config";
    std::filesystem::create_directories(config);
    // The target has another name than the link, so a save that used the link's file name in the
    // target folder would show up as an extra file.
    std::filesystem::create_symlink(kept / "rotsoil-settings.json", config / Settings::fileName);

    Settings settings(config);
    EXPECT_EQ(settings.GetInt("option0", 5), 0);
    ASSERT_TRUE(settings.SetInt("option0", 1));
    // Replacing the path by a rename would turn the link into a regular file and leave the target
    // with the old value.
    EXPECT_TRUE(std::filesystem::is_symlink(config / Settings::fileName));
    // A fresh instance reads through the link, so the value comes from disk and not from memory.
    EXPECT_EQ(Settings(config).GetInt("option0", 0), 1);
    EXPECT_EQ(FileNames(kept), std::vector<std::string>{"rotsoil-settings.json"});
    EXPECT_EQ(FileNames(config), std::vector<std::string>{Settings::fileName});
}

TEST(SettingsTest, UnwritableFolderKeepsTheValueForThisRun)
{
    TemporaryDirectory folder;
    // A regular file stands where a folder is needed, so no folder can be made below it.
    const auto blocker = folder.Path() / "file";
    WriteFile(blocker, "not a folder");
    Settings settings(blocker / "rotsoil");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(settings.SetInt("option0", 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be saved"), std::string::npos);
    // The failed save is reported by the return value and a warning, but the new value stays in
    // memory for this instance.
    EXPECT_EQ(settings.GetInt("option0", 0), 1);
}

TEST(SettingsTest, DefaultDirectoryFollowsTheDesktopConventions)
{
    // The fallback is built from HOME, so it is fixed here to keep the result independent of the
    // account running the test.
    const ScopedVariable home("HOME", "/home/player");
    {
        const ScopedVariable config("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(Settings::DefaultDirectory(), std::filesystem::path("/srv/config/rotsoil"));
    }
    // The cast gives the list one element type; a bare nullptr has a type of its own and would not
    // match the strings. The desktop convention asks for an absolute path, so the relative one is
    // passed over and the folder under HOME is used.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        SCOPED_TRACE(ignored ? ignored : "unset");
        const ScopedVariable config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(Settings::DefaultDirectory(), std::filesystem::path("/home/player/.config/rotsoil"));
    }
}
