/*
 * Checks the rules CatalogueValidator applies to a race already in memory: names that must
 * resolve, places in a list that carry a meaning, and allowed ranges. Each test starts from the
 * fixture race, read through CatalogueLoader, so a loading failure shows up here as well. The
 * large table changes a fresh copy with a small function per case and compares the complete list
 * of problem lines. The last two tests cover the check over a list of races and the record count.
 */
#include "core/CatalogueLoader.h"
#include "core/CatalogueValidator.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const std::string fixtureRace = std::string(ROTSOIL_TEST_SUPPORT_DIR) + "/catalogue/races/tiny.json";

// Loads a new race on every call, so a change made by one case cannot reach the next. It uses
// EXPECT because ASSERT cannot be used in a function that returns a value; after a failed load the
// race is still returned.
Race FixtureRace()
{
    Race race;
    std::vector<std::string> problems;
    EXPECT_TRUE(CatalogueLoader::LoadRace(fixtureRace, race, problems)) << ::testing::PrintToString(problems);
    return race;
}

// The file name is only a label for the start of each line, so a fixed one keeps the expected text
// the same on every machine.
std::vector<std::string> Problems(const Race& race)
{
    std::vector<std::string> problems;
    CatalogueValidator::Validate(race, "tiny.json", problems);
    return problems;
}

// Returns a reference into race.building, valid only until that list is resized or replaced. It
// throws for an unknown name, so a renamed fixture building fails the case instead of changing the
// wrong record.
Building& Named(Race& race, const std::string& name)
{
    for (Building& building : race.building)
        if (building.Name == name)
            return building;
    throw std::out_of_range(name);
}
}

// The table below depends on this: a problem in the fixture itself would turn up in the lines of
// its cases too.
TEST(CatalogueValidatorTest, TheFixtureRaceIsSound)
{
    EXPECT_EQ(Problems(FixtureRace()), std::vector<std::string>{});
}

// Indexes in the expected lines follow from the fixture. Camp offers five names, so a pushed one
// is production[5]; the build list is 0, 1, 2, 3, so a pushed entry is constructionId[4]. Nine
// zeros in the build list give only the line about its length, so repeated entries are no problem
// in themselves.
TEST(CatalogueValidatorTest, EveryBrokenRuleGivesItsLine)
{
    const struct
    {
        const char* what;
        // Edits the race in place. When Farm also produces Footman, the line blames Camp, because
        // Farm stands earlier in the building list. Abilities are checked both ways: one that
        // needs research must be offered by a building, and one that is offered must need
        // research.
        std::function<void(Race&)> change;
        // An empty list marks a change that has to stay legal, such as a passive spell without a
        // handler.
        std::vector<std::string> expected;
    } cases[] = {
        {"unknown production", [](Race& r) { Named(r, "Camp").production.push_back("Knight"); },
         {R"(tiny.json: Camp: production[5]: "Knight" names no record of Tiny)"}},
        {"production listed twice", [](Race& r) { Named(r, "Camp").production.push_back("Footman"); },
         {R"(tiny.json: Camp: production[5]: "Footman" is listed twice)"}},
        {"produced by two buildings", [](Race& r) { Named(r, "Farm").production = {"Footman"}; },
         {R"(tiny.json: Camp: production[0]: "Footman" is already produced by Farm)"}},
        {"unknown ability", [](Race& r) { r.unit[1].ability.push_back("Blink"); },
         {R"(tiny.json: Mystic: ability[1]: "Blink" names no ability of Tiny)"}},
        {"a spell is no race ability", [](Race& r) { r.unit[1].ability = {"Last Lullaby"}; },
         {R"(tiny.json: Mystic: ability[0]: "Last Lullaby" names no ability of Tiny)"}},
        {"doubled name", [](Race& r) { r.improvement[1].Name = "Farm"; },
         {"tiny.json: Farm: Name: used by 2 records of Tiny (building, improvement)"}},
        {"unknown requirement", [](Race& r) { r.unit[0].requirement = {"Castle"}; },
         {R"(tiny.json: Footman: requirement[0]: "Castle" names no building or research of Tiny)"}},
        {"requirement never completed", [](Race& r) { r.improvement[1].requirement = {"Drill", "Footman"}; },
         {R"(tiny.json: Drill Lv2: requirement[1]: "Footman" is a unit, which a side never completes)"}},
        {"amelioration as requirement", [](Race& r) { r.hero[0].spell[3].requirement = {"Gold Extraction"}; },
         {R"(tiny.json: Bloody Pall: requirement[0]: "Gold Extraction" is an amelioration, which a side never completes)"}},
        {"main building gathers no gold", [](Race& r) { r.building[0].collecting = 0; },
         {"tiny.json: Keep: collecting: the first building is the main building and must gather gold (1), found 0"}},
        {"main building is an upgrade", [](Race& r) { Named(r, "Great Keep").production.push_back("Keep"); },
         {"tiny.json: Keep: Name: the first building is the main building and must not be an upgrade, but Great Keep produces it"}},
        {"second building gathers no wood", [](Race& r) { r.building[1].collecting = 0; },
         {"tiny.json: Mill: collecting: the second building is the wood building and must gather wood (2), found 0"}},
        {"third building supplies no food", [](Race& r) { r.building[2].foodProduction = 0; },
         {"tiny.json: Farm: foodProduction: the third building is the food building and must supply food, found 0"}},
        {"unknown resource kind", [](Race& r) { r.building[3].collecting = 3; },
         {"tiny.json: Camp: collecting: must be 0 (nothing), 1 (gold) or 2 (wood), found 3"}},
        {"instant building", [](Race& r) { r.building[4].buildingInfo.time = 0; },
         {"tiny.json: Great Keep: buildingInfo.time: must be above 0: a building gains its health over its build time"}},
        {"too few buildings",
         [](Race& r) {
             // Built separately so that the missing third building is the only problem left. The
             // name is kept because the expected line mentions Tiny.
             Race small;
             small.Name = r.Name;
             small.building = {r.building[0], r.building[1]};
             // Keep's list names Great Keep and Gold Extraction, which the small race lacks;
             // leaving them in would add lines.
             small.building[0].production.clear();
             // The fixture's entries 2 and 3 would lie outside a list of two buildings.
             small.constructionId = {0, 1};
             // Must come last, since it overwrites the records that small was copied from.
             r = small;
         },
         {"tiny.json: Tiny: building: needs at least 3 buildings (main, wood, food), found 2"}},
        {"build list index outside", [](Race& r) { r.constructionId.push_back(5); },
         {"tiny.json: Tiny: constructionId[4]: 5 is not an index of building (5 buildings)"}},
        {"negative build list index", [](Race& r) { r.constructionId[0] = -1; },
         {"tiny.json: Tiny: constructionId[0]: -1 is not an index of building (5 buildings)"}},
        {"build list longer than the panel", [](Race& r) { r.constructionId.assign(9, 0); },
         {"tiny.json: Tiny: constructionId: 9 entries, but the build panel holds 8"}},
        {"hero with three spells", [](Race& r) { r.hero[0].spell.pop_back(); },
         {"tiny.json: Champion: spell: a hero needs at least 4 spells, found 3"}},
        {"spell id not its index", [](Race& r) { r.hero[0].spell[2].id = 3; },
         {"tiny.json: Vampirism: id: 3 is not the spell's index 2 in Champion"}},
        {"spell name twice", [](Race& r) { r.hero[0].spell[3].Name = "Holy Shield"; },
         {R"(tiny.json: Champion: spell[3].Name: "Holy Shield" is used by two spells of the hero)"}},
        {"unknown target kind", [](Race& r) { r.hero[0].spell[1].target = 3; },
         {"tiny.json: Last Lullaby: target: must be 0 (ground), 1 (unit) or 2 (either), found 3"}},
        {"unknown formation row", [](Race& r) { r.hero[0].formationPosition = 3; },
         {"tiny.json: Champion: formationPosition: must be 0, 1 or 2, found 3"}},
        {"research nobody offers", [](Race& r) { Named(r, "Camp").production = {"Footman", "Mystic", "Champion", "Drill"}; },
         {"tiny.json: Mercy: requireUpgrade: no building researches it, so casters could never use it"}},
        {"offered ability that needs no research", [](Race& r) { r.ability[0].requireUpgrade = false; },
         {"tiny.json: Mercy: requireUpgrade: Camp offers it as a research, but it needs none, so the button never shows"}},
        {"category names a hero", [](Race& r) { r.aiUnitCategory[1].name = {"Mystic", "Champion"}; },
         {R"(tiny.json: Tiny: aiUnitCategory[1].name[1]: "Champion" names no unit of Tiny)"}},
        {"cast that no handler runs", [](Race& r) { r.hero[0].spell[3].Name = "Storm"; },
         {R"(tiny.json: Storm: Name: no ability handler is named "Storm", so casting it would do nothing)"}},
        {"cast dearer than a full mana pool", [](Race& r) { r.hero[0].spell[3].mana = 125; },
         {"tiny.json: Bloody Pall: mana: 125 is more than a caster's mana ever regains (100), so it could hardly ever be cast"}},
        {"passive spell without a handler is fine", [](Race& r) { r.hero[0].spell[2].Name = "Rally"; }, {}},
        {"summon of a unit the race lacks", [](Race& r) { r.hero[0].spell[0].Name = "Judgement Day"; },
         {R"(tiny.json: Judgement Day: Name: it summons a unit named "Glutton", which Tiny lacks)"}},
        {"summon of its own name", [](Race& r) { r.hero[0].spell[0].Name = "Water Elemental"; },
         {R"(tiny.json: Water Elemental: Name: it summons a unit named "Water Elemental", which Tiny lacks)"}},
        {"summon the race has", [](Race& r) {
             // This spell summons a unit of its own name, so the race needs one. A copy of Mystic
             // will do, but it has to be renamed, as two records may not share a name. The spell
             // and the unit may, and a unit that no building produces is accepted too.
             r.hero[0].spell[0].Name = "Water Elemental";
             r.unit.push_back(r.unit[1]);
             r.unit.back().Name = "Water Elemental";
         },
         {}},
        {"amelioration offered by several buildings is fine", [](Race& r) { r.building[1].production = {"Gold Extraction"}; }, {}},
    };
    for (const auto& c : cases) {
        Race race = FixtureRace();
        c.change(race);
        // Prints the case's title on failure, as all cases share this line.
        EXPECT_EQ(Problems(race), c.expected) << c.what;
    }
}

// Both copies carry the fixture's id 0. That fits place 0 but not place 1, so only the second race
// is reported; its new name shows which one is meant. The file names are matched to the races by
// index.
TEST(CatalogueValidatorTest, RaceIdIsItsPlaceInTheCatalogue)
{
    std::vector<Race> races = {FixtureRace(), FixtureRace()};
    races[1].Name = "Other";
    std::vector<std::string> problems;
    CatalogueValidator::Validate(races, {"a.json", "b.json"}, problems);
    EXPECT_EQ(problems, std::vector<std::string>{"b.json: Other: id: 0 is not the race's place 1 in the catalogue list"});
}

// The sum is 5 + 2 + 1 + 4 + 1 + 1 + 2 = 16. The race itself, its build list and its two AI
// categories are not counted.
TEST(CatalogueValidatorTest, CountsEveryRecordIncludingSpells)
{
    // 5 buildings, 2 units, 1 hero with 4 spells, 1 ability, 1 amelioration, 2 improvements.
    EXPECT_EQ(CatalogueValidator::RecordCount(FixtureRace()), 16);
}
