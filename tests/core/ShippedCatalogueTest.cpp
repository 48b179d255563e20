/*
 * Runs the real data folder through the loader and the validator before each test, then compares
 * the result with rosters written out by hand. Names are compared as whole ordered lists, so
 * adding, renaming or moving an entry in the data fails a test until the list here is changed with
 * it. The last test checks rules that hold for both races rather than one roster.
 */
#include "core/CatalogueLoader.h"
#include "core/CatalogueValidator.h"

#include <gtest/gtest.h>

#include <algorithm>

// The shipped races load and keep the conventions that code and the computer opponent's
// profiles rely on: names at fixed positions, the build lists, one gold extraction upgrade.
class ShippedCatalogueTest : public testing::Test
{
protected:
    // Loader and validator append to the same problem list, so one comparison covers both. A
    // failed ASSERT here keeps the test body from running, which is why the tests may index
    // races[0] and races[1] without checking.
    void SetUp() override
    {
        std::vector<std::string> problems;
        CatalogueLoader::Load(ROTSOIL_DATA_DIR, races, files, problems);
        CatalogueValidator::Validate(races, files, problems);
        // Comparing with an empty vector, rather than asking for emptiness, prints the problems
        // themselves when the test fails.
        ASSERT_EQ(problems, std::vector<std::string>{});
        ASSERT_EQ(races.size(), 2u);
    }

    // Works for buildings, units, heroes and spells alike, since it needs no more than a Name
    // field; the order of the records is kept.
    static std::vector<std::string> Names(const auto& records)
    {
        std::vector<std::string> names;
        for (const auto& record : records)
            names.push_back(record.Name);
        return names;
    }

    std::vector<Race> races;
    std::vector<std::string> files;
};

TEST_F(ShippedCatalogueTest, HumansKeepTheirRoster)
{
    const Race& humans = races[0];
    EXPECT_EQ(humans.Name, "Humans");
    EXPECT_EQ(Names(humans.building), (std::vector<std::string>{"Guildhall", "Sawmill", "Granary", "Barracks", "Blacksmith", "Workshop", "Guard Tower",
                                                                "Tower", "Fortress", "Sanctuary"}));
    EXPECT_EQ(Names(humans.unit), (std::vector<std::string>{"Swordsman", "Archer", "Cleric", "Lancer", "Cannon", "Sky Rider", "Water Elemental"}));
    EXPECT_EQ(Names(humans.hero), (std::vector<std::string>{"Templar", "Pyromancer", "Tidecaller"}));
    EXPECT_EQ(Names(humans.hero[1].spell), (std::vector<std::string>{"Blue Fireball", "Wall Of Cold Fire", "Purifying Fire", "Dark Flames"}));
    EXPECT_EQ(Names(humans.hero[2].spell), (std::vector<std::string>{"Water Elemental", "Ice Volcano", "Power Of Knowlegde", "Blizzard"}));
    // Eight ids for ten buildings: 7 and 8 are not in the list, and adding either would fail here.
    EXPECT_EQ(humans.constructionId, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(humans.aiUnitCategory.size(), 6u);
}

TEST_F(ShippedCatalogueTest, UndeadKeepTheirRoster)
{
    const Race& undead = races[1];
    EXPECT_EQ(undead.Name, "Undead");
    EXPECT_EQ(Names(undead.building), (std::vector<std::string>{"Mausoleum", "Deadwood Mill", "Ziggurat", "Boneyard", "Crypt", "Slaughterhouse",
                                                                "Ghost Tower", "Halls Of The Dead", "Sepulchre"}));
    EXPECT_EQ(Names(undead.unit), (std::vector<std::string>{"Skeleton", "Bone Archer", "Necrophyte", "Glutton", "Wraith"}));
    EXPECT_EQ(Names(undead.hero), (std::vector<std::string>{"Bloodlord", "Plaguebringer", "Nightsinger"}));
    EXPECT_EQ(undead.constructionId, (std::vector<int>{0, 1, 2, 3, 4, 5, 8}));
    EXPECT_EQ(undead.aiUnitCategory.size(), 5u);
    const auto rotten = std::count_if(undead.building.begin(), undead.building.end(), [](const Building& b) { return b.requireRottenSoil; });
    // With nine buildings the count must be 8. Together with the next check, that the first
    // building does not need rotten soil, this proves that every other one does.
    EXPECT_EQ(rotten, static_cast<long>(undead.building.size()) - 1);
    EXPECT_FALSE(undead.building[0].requireRottenSoil);
}

TEST_F(ShippedCatalogueTest, EachRaceOffersGoldExtractionFirstAndStartsHeroesAtTheListPrice)
{
    for (const Race& race : races) {
        // Stops before the first element of an empty list is read.
        ASSERT_FALSE(race.amelioration.empty()) << race.Name;
        EXPECT_EQ(race.amelioration[0].Name, "Gold Extraction") << race.Name;
        EXPECT_EQ(race.amelioration[0].limit, 1) << race.Name;
        for (const Hero& hero : race.hero) {
            EXPECT_EQ(hero.buildingInfo.food, 5) << hero.Name;
            EXPECT_EQ(hero.spell.size(), 4u) << hero.Name;
        }
    }
}
