/*
 * Checks that faulty game data and faulty command-line numbers are refused with exact messages and
 * exit codes. Broken-data cases work on a temporary copy of the shipped folder, put one fault into
 * it, and then load it through GameContent, ValidateCommand or the game binary. The table of cases
 * drives one parameterised test; the separate tests at the end run the binary itself. Exit status
 * 1 stands for refused data, 2 for a usage error.
 */
#include "app/GameContent.h"
#include "app/ValidateCommand.h"
#include "support/ProgramRun.h"
#include "support/TemplateText.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using nlohmann::json;

// Parses the whole file, lets the callback change it in memory and writes it back. If parsing or
// the callback throws, the file is left as it was.
void EditJson(const fs::path& file, const std::function<void(json&)>& edit)
{
    std::ifstream in(file);
    json document = json::parse(in);
    // Closed before the same path is opened for writing, which truncates it.
    in.close();
    edit(document);
    std::ofstream(file) << document.dump(2);
}

// The object of `name` among the children of a scene or template tree, searched depth first.
json* Child(json& tree, const std::string& name)
{
    // The root itself can match. A node without a name reads as "" here and does not throw. The
    // pointer returned leads into the tree, so it is good for editing in place but only until the
    // array around it changes.
    if (tree.value("name", "") == name)
        return &tree;
    if (tree.contains("children"))
        for (json& child : tree["children"])
            if (json* found = Child(child, name))
                return found;
    return nullptr;
}

// Returns a reference into the object, so assigning through it edits the document. An object
// without components yields a null value, which loops zero times and ends in the throw below.
json& ComponentOf(json& object, const std::string& type)
{
    for (json& component : object["components"])
        if (component["type"] == type)
            return component;
    throw std::runtime_error("no " + type); // a fixture fault: the shipped scene changed
}

// A copy of the shipped data with one fault put in.
struct BrokenCase
{
    // Becomes part of the test's name, with other characters turned into underscores, so two names
    // must differ in more than punctuation.
    const char* name;
    // Gets the root of the temporary copy, after copying is done.
    std::function<void(const fs::path& data)> breakIt;
    // A substring is enough, so a case can leave out the leading path.
    const char* expected; // found in one of the problem lines
};

// Some expectations depend on shipped values: production[3] is right only while Barracks lists
// three products, since the fault is appended. 1e300 fits a double but not a float, so it is
// refused as a number before any range or map check, while -2 is readable and fails as a place
// outside the map. The truncated materials text has 18 characters, so the parser stops at column
// 19, just past its end.
const BrokenCase brokenCases[] = {
    {"a start unit far off every map",
     [](const fs::path& data) { EditJson(data / "maps" / "wasteland.json", [](json& map) { map["start"][0]["unit"][0]["position"] = {1e300, 3}; }); },
     "wasteland.json: start[0].unit[0]: position[0]: expected a number, got 1e+300"},
    {"a start unit outside the map",
     [](const fs::path& data) { EditJson(data / "maps" / "forest.json", [](json& map) { map["start"][0]["unit"][0]["position"] = {-2, 3}; }); },
     "is outside the map"},
    {"a start unit naming no unit",
     [](const fs::path& data) { EditJson(data / "maps" / "forest.json", [](json& map) { map["start"][1]["unit"][0]["id"] = 40; }); },
     "forest.json: start[1].unit[0]: id: 40 names no unit of Humans"},
    {"a map with one start",
     [](const fs::path& data) { EditJson(data / "maps" / "wasteland.json", [](json& map) { map["start"].erase(1); }); },
     "no start entry with id 1"},
    {"a computer side that is the battle itself",
     [](const fs::path& data) {
         // The reference names a template that exists, but it is the very scene this Initializer
         // belongs to, so the check must look at what the template holds and not just whether it
         // can be found.
         EditJson(data / "scenes" / "battle.json",
                  [](json& battle) { ComponentOf(*Child(battle, "Match"), "Initializer")["fields"]["contenderModel"] = "@Battle"; });
     },
     "Battle: Initializer.contenderModel: \"Battle\" holds a battle, not a computer side"},
    {"a template nested 3000 levels deep", [](const fs::path& data) { std::ofstream(data / "prefabs" / "Deep.json") << TemplateText::Nested(3000); },
     "children: nested more than 32 levels deep"},
    {"negative health",
     [](const fs::path& data) { EditJson(data / "races" / "humans.json", [](json& race) { race["building"][0]["health"] = -5; }); },
     "humans.json: Guildhall: health: must be from 1 to 100000, found -5"},
    {"a unit that never moves",
     [](const fs::path& data) { EditJson(data / "races" / "undead.json", [](json& race) { race["unit"][0]["speed"] = 0; }); },
     "speed: must be from 0.001 to 1, found 0"},
    {"a speed beyond every number",
     [](const fs::path& data) { EditJson(data / "races" / "undead.json", [](json& race) { race["unit"][0]["speed"] = 1e300; }); },
     "speed: expected a number, got 1e+300"},
    {"food production that overflows the sums",
     [](const fs::path& data) { EditJson(data / "races" / "humans.json", [](json& race) { race["building"][2]["foodProduction"] = 2147483647; }); },
     "humans.json: Granary: foodProduction: must be from 0 to 80, found 2147483647"},
    {"a unit eating more than the food cap",
     [](const fs::path& data) { EditJson(data / "races" / "humans.json", [](json& race) { race["unit"][0]["buildingInfo"]["food"] = 81; }); },
     "humans.json: Swordsman: buildingInfo.food: must be from 0 to 80, found 81"},
    {"a building that requires itself",
     [](const fs::path& data) { EditJson(data / "races" / "humans.json", [](json& race) { race["building"][3]["requirement"] = {"Barracks"}; }); },
     "humans.json: Barracks: requirement[0]: the record requires itself"},
    {"a building that produces itself",
     [](const fs::path& data) { EditJson(data / "races" / "humans.json", [](json& race) { race["building"][3]["production"].push_back("Barracks"); }); },
     "humans.json: Barracks: production[3]: the record produces itself"},
    {"a catalogue of one race",
     [](const fs::path& data) { EditJson(data / "races" / "catalogue.json", [](json& catalogue) { catalogue["races"] = {"humans.json"}; }); },
     "catalogue.json: catalogue: races: 1 races, but the game offers 2 (Humans, Undead)"},
    {"no config.json", [](const fs::path& data) { fs::remove(data / "config.json"); }, "config.json: config: file: cannot be read"},
    {"a truncated materials.json", [](const fs::path& data) { std::ofstream(data / "materials.json") << "{\"TeamBlue\": [0.2,"; },
     "materials.json: -: -: not valid JSON at line 1, column 19"},
    {"no menu scene", [](const fs::path& data) { fs::remove(data / "scenes" / "menu.json"); }, "Menu: -: no menu scene template"},
};

// Each case gets its own copy of the data, so faults never add up and the shipped folder is not
// touched.
class BrokenDataTest : public ::testing::TestWithParam<BrokenCase>
{
protected:
    void SetUp() override
    {
        fs::copy(ROTSOIL_DATA_DIR, data, fs::copy_options::recursive);
        // Runs after the copy, since the faults edit, remove or add files inside it.
        GetParam().breakIt(data);
    }

    // Has to be declared before data, whose initialiser calls folder.Path().
    TemporaryDirectory folder;
    const fs::path data = folder.Path() / "data";
};

// The load the game makes before a battle refuses the folder, and `validate` reports the very
// same lines on stderr and nothing else.
TEST_P(BrokenDataTest, TheGameAndValidateRefuseItWithTheSameLines)
{
    GameContent content;
    std::vector<std::string> problems;
    EXPECT_FALSE(content.Load(data.string(), problems));
    const std::string expected = GetParam().expected;
    // The expected text may be in any line, as one fault can lead to several problems.
    const bool named = std::any_of(problems.begin(), problems.end(), [&expected](const std::string& line) { return line.find(expected) != std::string::npos; });
    EXPECT_TRUE(named) << GetParam().expected << " not in\n" << testing::PrintToString(problems);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ValidateCommand::Run(data.string(), out, err), 1);
    // Compares whole lists, so the number and order of the lines must agree too, not just their
    // wording.
    EXPECT_EQ(ProgramRun::Lines(err.str()), problems);
    EXPECT_EQ(out.str(), "");
}

// GoogleTest allows only letters, digits and underscores in these names: "no config.json" becomes
// "no_config_json". The lambda takes unsigned char because std::isalnum is undefined for negative
// values.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenDataTest, ::testing::ValuesIn(brokenCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
});

// The headless match and the screenshot load the same way: a broken folder starts nothing and
// prints no report of a match that never happened.
TEST(GameContentTest, SimulateRefusesABrokenFolderBeforeAnyMatch)
{
    TemporaryDirectory folder;
    const fs::path data = folder.Path() / "data";
    fs::copy(ROTSOIL_DATA_DIR, data, fs::copy_options::recursive);
    EditJson(data / "general.json", [](json& general) { general.erase("rottenSoil"); });
    const ProgramRun run = ProgramRun::Of(std::string(ROTSOIL_BINARY) + " simulate --json --seconds 1 --data " + data.string());
    EXPECT_EQ(run.status, 1) << run.output;
    // Matches the entire output against one line, so a stray report or a second problem would fail
    // the test.
    EXPECT_EQ(ProgramRun::Lines(run.output), std::vector<std::string>{(data / "general.json").string() + ": general: rottenSoil: missing"});
}

TEST(GameContentTest, CommandLineNumbersOutOfBoundsAreUsageErrors)
{
    const std::string simulate = std::string(ROTSOIL_BINARY) + " simulate --json ";
    // The values fail for different reasons: nan and inf are not finite, 1e300 and 2e17 are finite
    // but too large, 0 and -1 are too small, and 5x has a character left over after the number.
    for (const char* arguments : {"--max-minutes 1e300", "--max-minutes nan", "--max-minutes inf", "--max-minutes 0", "--seconds 2e17",
                                         "--seconds nan", "--seconds -1", "--trace 1e300", "--seconds 5x"}) {
        const ProgramRun run = ProgramRun::Of(simulate + arguments);
        EXPECT_EQ(run.status, 2) << arguments << ": " << run.output;
        // "sides" is a key of the JSON report, so its absence shows that no match was reported.
        EXPECT_EQ(run.output.find("\"sides\""), std::string::npos) << arguments;
    }
}
}
