/*
 * Checks the validate command twice over: the built program on the shipped data, then a broken
 * copy, both by calling ValidateCommand::Run and by starting the program. Both ways must give the
 * same problem lines in the same order and status 1.
 */
#include "app/ValidateCommand.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

ProgramRun RunBinary(const std::string& arguments) { return ProgramRun::Of(std::string(ROTSOIL_BINARY) + " " + arguments); }

// A copy of the shipped data without its maps, whose races are a broken copy of the test catalogue.
fs::path BrokenDataDir()
{
    const fs::path dataDir = fs::path(testing::TempDir()) / "rotsoil-validate-broken";
    // Copying onto files left by an earlier run would fail, so the folder is emptied first.
    fs::remove_all(dataDir);
    fs::copy(ROTSOIL_DATA_DIR, dataDir, fs::copy_options::recursive);
    fs::remove_all(dataDir / "maps");
    fs::remove_all(dataDir / "races");
    fs::create_directories(dataDir / "races");
    const fs::path fixture = fs::path(ROTSOIL_TEST_SUPPORT_DIR) / "catalogue" / "races";
    fs::copy_file(fixture / "catalogue.json", dataDir / "races" / "catalogue.json");
    std::ifstream in(fixture / "tiny.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string race = text.str();
    // The pair of names finds the right list, but the 9 characters replaced are just "Footman"
    // with its quotes, so "Mystic" stays. Were the pair absent, find would give npos and replace
    // would throw.
    race.replace(race.find("\"Footman\", \"Mystic\""), 9, "\"Knight\"");
    // The unnamed stream closes at the end of this statement, so the race is on disk before the
    // folder is used.
    std::ofstream(dataDir / "races" / "tiny.json") << race;
    return dataDir;
}
}

TEST(ValidateCommandTest, ShippedDataIsSound)
{
    const ProgramRun result = RunBinary("validate");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::vector<std::string> lines = ProgramRun::Lines(result.output);
    ASSERT_EQ(lines.size(), 1u) << result.output;
    // With a start of 0, rfind matches at the beginning of the line or not at all.
    EXPECT_EQ(lines[0].rfind("Data is sound: 2 races, ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(", 2 maps"), std::string::npos) << lines[0];
}

TEST(ValidateCommandTest, BrokenDataGivesOneLinePerProblemAndFails)
{
    const fs::path dataDir = BrokenDataDir();
    const std::string race = (dataDir / "races" / "tiny.json").string();
    const std::string maps = (dataDir / "maps").string();
    const std::vector<std::string> expected = {
        race + R"(: Camp: production[0]: "Knight" names no record of Tiny)",
        maps + "/wasteland.json: map: file: missing, but the game offers the map \"Wasteland\"",
        maps + "/forest.json: map: file: missing, but the game offers the map \"Forest\"",
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ValidateCommand::Run(dataDir.string(), out, err), 1);
    EXPECT_EQ(ProgramRun::Lines(err.str()), expected);
    EXPECT_EQ(out.str(), "");

    const ProgramRun result = RunBinary("validate " + dataDir.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ProgramRun::Lines(result.output), expected);
}
