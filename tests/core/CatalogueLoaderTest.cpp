/*
 * Checks how CatalogueLoader turns race JSON into Race records and how it words each problem. The
 * good case compares fields of the fixture race. The broken cases patch a parsed copy of that
 * fixture or supply raw text, write it to a temporary file and load it from there, so the fixture
 * on disk stays unchanged. Problem lines begin with the file's path, which the tables leave out
 * and WithFile puts back before comparing. The last two tests go through Load, which takes a data
 * directory and finds the race files through races/catalogue.json.
 */
#include "core/CatalogueLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// The build has to define this macro as a string. The directory has the layout Load expects, with
// a races folder inside, so it serves both entry points.
const std::string fixtureDir = std::string(ROTSOIL_TEST_SUPPORT_DIR) + "/catalogue";
const std::string fixtureRace = fixtureDir + "/races/tiny.json";

// Parses the file afresh on each call. If the fixture cannot be opened, parse meets an empty
// stream and throws, which fails the calling test.
nlohmann::json FixtureJson()
{
    std::ifstream stream(fixtureRace);
    return nlohmann::json::parse(stream);
}

// An existing file of the same name is overwritten, so leftovers of an earlier run do no harm, but
// cases that run side by side need different names.
std::string WriteTemporary(const std::string& name, const std::string& text)
{
    const fs::path folder = fs::path(testing::TempDir()) / "rotsoil-catalogue-loader";
    fs::create_directories(folder);
    const fs::path file = folder / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(file) << text;
    return file.string();
}

// Besides returning the problems, this holds every load to one rule: LoadRace returns true exactly
// when it adds no problem.
std::vector<std::string> LoadProblems(const std::string& file)
{
    Race race;
    std::vector<std::string> problems;
    const bool loaded = CatalogueLoader::LoadRace(file, race, problems);
    EXPECT_EQ(loaded, problems.empty());
    return problems;
}

// Each expected line is written without the file, which differs per machine.
std::vector<std::string> WithFile(const std::string& file, const std::vector<std::string>& lines)
{
    std::vector<std::string> result;
    // With the file "a.json", the line "Mill: prefab: missing" becomes "a.json: Mill: prefab:
    // missing".
    for (const std::string& line : lines)
        result.push_back(file + ": " + line);
    return result;
}
}

TEST(CatalogueLoaderTest, ReadsTheFixtureRaceWithDefaultsForAbsentFields)
{
    Race race;
    std::vector<std::string> problems;
    // Stops the test when loading fails, since the fields of a half-read race would only add
    // misleading failures; the problems are printed instead.
    ASSERT_TRUE(CatalogueLoader::LoadRace(fixtureRace, race, problems)) << ::testing::PrintToString(problems);
    EXPECT_EQ(race.Name, "Tiny");
    EXPECT_EQ(race.buildingFieldName, "TinyField");
    EXPECT_EQ(race.constructionId, (std::vector<int>{0, 1, 2, 3}));
    // The size is asserted first because the indexing below would otherwise read past the end.
    ASSERT_EQ(race.building.size(), 5u);
    const Building& keep = race.building[0];
    EXPECT_EQ(keep.Name, "Keep");
    EXPECT_EQ(keep.buildingInfo.gold, 300);
    EXPECT_EQ(keep.buildingInfo.time, 60.0f);
    EXPECT_EQ(keep.collecting, 1);
    EXPECT_EQ(keep.production, (std::vector<std::string>{"Great Keep", "Gold Extraction"}));
    EXPECT_FLOAT_EQ(keep.attackRange, 0.625f);
    EXPECT_EQ(race.building[1].buildingInfo.wood, 0);

    ASSERT_EQ(race.unit.size(), 2u);
    EXPECT_FLOAT_EQ(race.unit[0].speed, 0.05f);
    EXPECT_TRUE(race.unit[0].corpse);
    EXPECT_FLOAT_EQ(race.unit[1].speed, 0.045f);
    EXPECT_TRUE(race.unit[1].damageMagic);
    EXPECT_EQ(race.unit[1].missileName, "Spark");

    ASSERT_EQ(race.hero.size(), 1u);
    const Hero& champion = race.hero[0];
    EXPECT_FALSE(champion.corpse);
    ASSERT_EQ(champion.spell.size(), 4u);
    EXPECT_EQ(champion.spell[1].id, 1);
    EXPECT_TRUE(champion.spell[1].indicated);
    EXPECT_FALSE(champion.spell[0].indicated);
    EXPECT_TRUE(champion.spell[2].passive);
    EXPECT_FLOAT_EQ(champion.spell[3].levelBonus, 20.0f);

    ASSERT_EQ(race.ability.size(), 1u);
    EXPECT_TRUE(race.ability[0].requireUpgrade);
    // at() throws on a bad index, so these two lines need no size check before them.
    EXPECT_EQ(race.amelioration.at(0).limit, 2);
    EXPECT_EQ(race.improvement.at(1).requirement, (std::vector<std::string>{"Drill", "Great Keep"}));
    ASSERT_EQ(race.aiUnitCategory.size(), 2u);
    EXPECT_EQ(race.aiUnitCategory[1].name, (std::vector<std::string>{"Mystic"}));
}

// A line reads owner, field, complaint. The owner is the record's Name, or its place in the list
// when it has none, such as unit[0] or aiUnitCategory[0]. A list entry that is not an object is
// reported under the race instead, as in "Tiny: unit[1]".
TEST(CatalogueLoaderTest, EveryBrokenFieldGivesItsLine)
{
    const struct
    {
        // In JSON Patch, add also overwrites an existing member, while replace and remove fail if
        // the path is absent, so those cases depend on what the fixture contains.
        const char* patch; // JSON patch applied to the fixture race
        // The whole list is compared, so extra lines fail too. The last case breaks a building and
        // a spell and expects both lines, building first: the loader must carry on after a
        // problem.
        std::vector<std::string> expected;
    } cases[] = {
        {R"([{"op": "replace", "path": "/building/0/health", "value": "a lot"}])", {R"(Keep: health: expected a whole number, got "a lot")"}},
        {R"([{"op": "add", "path": "/building/0/armor", "value": 2.5}])", {"Keep: armor: expected a whole number, got 2.5"}},
        {R"([{"op": "remove", "path": "/building/1/prefab"}])", {"Mill: prefab: missing"}},
        {R"([{"op": "remove", "path": "/unit/0/Name"}])", {"unit[0]: Name: missing"}},
        {R"([{"op": "add", "path": "/building/2/atackRange", "value": 5}])", {"Farm: atackRange: unknown field"}},
        {R"([{"op": "replace", "path": "/building/0/buildingInfo/time", "value": "long"}])", {R"(Keep: buildingInfo.time: expected a number, got "long")"}},
        {R"([{"op": "add", "path": "/building/0/buildingInfo/gems", "value": 1}])", {"Keep: buildingInfo.gems: unknown field"}},
        {R"([{"op": "replace", "path": "/building/0/buildingInfo", "value": 5}])", {"Keep: buildingInfo: expected an object, got 5"}},
        {R"([{"op": "replace", "path": "/building/3/production/1", "value": 5}])", {"Camp: production[1]: expected a text, got 5"}},
        {R"([{"op": "replace", "path": "/unit/1/ability", "value": "Mercy"}])", {R"(Mystic: ability: expected a list, got "Mercy")"}},
        {R"([{"op": "replace", "path": "/unit/1", "value": 7}])", {"Tiny: unit[1]: expected an object, got 7"}},
        {R"([{"op": "add", "path": "/building/1/requireRottenSoil", "value": 1}])", {"Mill: requireRottenSoil: expected true or false, got 1"}},
        {R"([{"op": "remove", "path": "/constructionId"}])", {"Tiny: constructionId: missing"}},
        {R"([{"op": "replace", "path": "/constructionId/2", "value": "Farm"}])", {R"(Tiny: constructionId[2]: expected a whole number, got "Farm")"}},
        {R"([{"op": "remove", "path": "/hero/0/spell/1/id"}])", {"Last Lullaby: id: missing"}},
        {R"([{"op": "add", "path": "/ability/0/id", "value": 0}])", {"Mercy: id: unknown field"}},
        {R"([{"op": "replace", "path": "/aiUnitCategory/0/name", "value": "Footman"}])", {R"(aiUnitCategory[0]: name: expected a list, got "Footman")"}},
        {R"([{"op": "remove", "path": "/Name"}])", {"race: Name: missing"}},
        {R"([{"op": "remove", "path": "/building/1/health"}, {"op": "replace", "path": "/hero/0/spell/3/mana", "value": true}])",
         {"Mill: health: missing", "Bloody Pall: mana: expected a whole number, got true"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = FixtureJson().patch(nlohmann::json::parse(cases[i].patch)).dump(2);
        const std::string file = WriteTemporary("case" + std::to_string(i) + ".json", text);
        EXPECT_EQ(LoadProblems(file), WithFile(file, cases[i].expected)) << cases[i].patch;
    }
}

TEST(CatalogueLoaderTest, UnreadableFilesGiveOneLine)
{
    const struct
    {
        const char* text;
        // The position is that of the offending character: in the third line of the first text,
        // the closing brace is character 9. The words after "syntax error" are the JSON library's
        // own, so a change of wording there would alter these lines.
        std::string expected;
    } cases[] = {
        {"{\n  \"Name\": \"Tiny\",\n  \"id\": }", "race: json: broken at line 3, column 9: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        {"", "race: json: broken at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"[1, 2]", "race: json: expected an object at the top of the file"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = WriteTemporary("broken" + std::to_string(i) + ".json", cases[i].text);
        EXPECT_EQ(LoadProblems(file), WithFile(file, {cases[i].expected})) << cases[i].text;
    }
    // Relies on the fixture folder having no file of this name; the loader must answer with a
    // problem line rather than an exception.
    const std::string missing = fixtureDir + "/races/nowhere.json";
    EXPECT_EQ(LoadProblems(missing), WithFile(missing, {"race: file: cannot be read"}));
}

TEST(CatalogueLoaderTest, LoadsTheRaceFilesTheCatalogueListNames)
{
    std::vector<Race> races;
    std::vector<std::string> files;
    std::vector<std::string> problems;
    ASSERT_TRUE(CatalogueLoader::Load(fixtureDir, races, files, problems)) << ::testing::PrintToString(problems);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].Name, "Tiny");
    // Compared as paths, not text, so a different directory separator makes no difference.
    EXPECT_EQ(fs::path(files[0]), fs::path(fixtureRace));
}

// The unknown field comes first, then the entries in list order: entry 0 names a file that does
// not exist, entry 1 is no text. One bad entry must not keep the next from being checked.
TEST(CatalogueLoaderTest, CatalogueListProblemsAreReported)
{
    const fs::path dataDir = fs::path(testing::TempDir()) / "rotsoil-catalogue-list";
    fs::create_directories(dataDir / "races");
    std::ofstream(dataDir / "races" / "catalogue.json") << R"({"races": ["missing.json", 3], "extra": 1})";
    std::vector<Race> races;
    std::vector<std::string> files;
    std::vector<std::string> problems;
    EXPECT_FALSE(CatalogueLoader::Load(dataDir.string(), races, files, problems));
    // Here the path is compared as text, so it must be spelt exactly as the loader joins it.
    const std::string list = (dataDir / "races" / "catalogue.json").string();
    const std::string race = (dataDir / "races" / "missing.json").string();
    EXPECT_EQ(problems, (std::vector<std::string>{list + ": catalogue: extra: unknown field", race + ": race: file: cannot be read",
                                                  list + ": catalogue: races[1]: expected the name of a race file, got 3"}));
}
