/*
 * Starts a battle on a small map with two invented races and checks what each side holds
 * afterwards. The fixture prepares the map template and the races for each test; Start then copies
 * the map, hands its walk grid to the path-finding grid and runs the initializer, which returns
 * the sides. Choices and results pass partly through static fields of Info, so these must be set
 * before that run and cleared after the test. The races differ in size and records are compared by
 * address, which shows which race a side really got.
 */
#include "ai/AI.h"
#include "app/GameClasses.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Initializer.h"
#include "core/Map.h"
#include "core/MapInitializer.h"
#include "core/MapLayout.h"
#include "core/MapTemplates.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "units/GoldMine.h"
#include "units/Grid.h"

#include <gtest/gtest.h>

namespace
{
using engine::GameObject;

const std::string rotfieldFile = ROTSOIL_TEST_SUPPORT_DIR "/maps/rotfield.json";

// The computer side's template, on its own team; without planners, whose thinking would act
// on the tiny races at once.
const char* computerModel = R"({
  "name": "Computer",
  "components": [
    {"type": "Contender", "fields": {"team": 1, "ai": ""}},
    {"type": "AI", "fields": {"contender": ""}}
  ]
})";

// Makes count records that differ by name only, numbered from 0, such as "Undead unit 0" and
// "Undead unit 1".
template <class T>
std::vector<T> Records(const std::string& prefix, int count)
{
    std::vector<T> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        records[static_cast<std::size_t>(i)].Name = prefix + " " + std::to_string(i);
    return records;
}

// Entity templates as the factory copies them: the entity, its movement for a unit, its model.
const char* buildingModel = R"({"name": "Building", "components": [{"type": "Data"}], "children": [{"name": "Model"}]})";
const char* unitModel = R"({
  "name": "Unit",
  "components": [{"type": "Data", "fields": {"movement": ""}}, {"type": "Movement", "fields": {"data": ""}}],
  "children": [{"name": "Model"}]
})";

// Races of different sizes, so that a side's upgrade count tells which race it got.
Race TinyRace(const std::string& name, int buildings, int units, int heroes, const engine::TemplateLibrary& models)
{
    Race race;
    race.Name = name;
    race.building = Records<Building>(name + " building", buildings);
    race.unit = Records<Unit>(name + " unit", units);
    race.hero = Records<Hero>(name + " hero", heroes);
    for (int i = 0; i < buildings; ++i) {
        Building& building = race.building[static_cast<std::size_t>(i)];
        building.building = true;
        // The numbering runs through the whole race: with 4 buildings these get 0 to 3 and the
        // units that follow get 4 and 5. The units' loop below relies on the same offset, so both
        // must change together.
        building.groupId = i;
        building.gridSize = 0; // blocks no cell, so the walk grid stays the map's own
        building.health = 100;
        building.prefab = models.Find("Building");
    }
    for (int i = 0; i < units; ++i) {
        // Heroes get a name and nothing else from this function, because the tests count their
        // upgrades but expect none of them on the map.
        race.unit[static_cast<std::size_t>(i)].groupId = buildings + i;
        race.unit[static_cast<std::size_t>(i)].health = 10;
        race.unit[static_cast<std::size_t>(i)].prefab = models.Find("Unit");
    }
    return race;
}

class MapInitializerTest : public ::testing::Test
{
protected:
    MapInitializerTest()
    {
        // The templates name their component classes as text, so the classes are registered before
        // any template is loaded or copied.
        GameClasses::Register();
        engine::ComponentRegistry::Register<Contender>();
        engine::ComponentRegistry::Register<AI>();
        MapLayout::Load(rotfieldFile, layout, problems);
        templates.LoadPieces(ROTSOIL_DATA_DIR "/prefabs/map", problems);
        original = templates.Build(layout, rotfieldFile, problems);
        models.LoadText("computer.json", computerModel, problems);
        models.LoadText("building.json", buildingModel, problems);
        models.LoadText("unit.json", unitModel, problems);
        models.LoadFile(ROTSOIL_DATA_DIR "/prefabs/RottenSoil.json", problems);
        // All the loads above report into one list, so a single check covers them and prints every
        // line that was added.
        EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);

        // This must follow the loading of the templates, since TinyRace looks them up in models.
        // The lookup uses the name inside the JSON, such as "Building", not the label given to
        // LoadText.
        General& general = scene.CreateObject("General").AddComponent<General>();
        // The sizes 3, 2, 1 and 4, 2, 3 give totals of 6 and 9, so the length of a side's upgrade
        // list is enough to tell the races apart.
        general.race.push_back(TinyRace("Humans", 3, 2, 1, models));
        general.race.push_back(TinyRace("Undead", 4, 2, 3, models));
        general.rottenSoil = models.Find("RottenSoil");
        Info::general = general;
        user = &scene.CreateObject("User").AddComponent<Contender>();
        initializer = &scene.CreateObject("Initializer").AddComponent<Initializer>();
        initializer->contender = *user;
        initializer->contenderModel = models.Find("Computer");
        grid = &scene.CreateObject("Grid").AddComponent<Grid>();
        Info::grid = *grid;
    }

    // The fields of Info are static and outlive the fixture. This body runs before the members are
    // destroyed, so the references are dropped while the scene still exists and the next test
    // starts without them.
    ~MapInitializerTest() override
    {
        Info::general.Reset();
        Info::grid.Reset();
        Info::map.Reset();
        Info::contenderRace = {0, 0};
    }

    // The map copied into the scene and wired to the path-finding grid, as the battle start
    // does it, then its start run.
    std::vector<engine::Ref<Contender>> Start(std::array<int, 2> races)
    {
        // Index 0 is the user's race and index 1 the computer's, each an index into General's race
        // list. It has to be set before the start run, which gives the sides their races.
        Info::contenderRace = races;
        // Every call works on a new copy, so the template in original stays unchanged and a test
        // may call Start repeatedly.
        copy = &GameObject::Instantiate(*original);
        map = copy->GetComponent<Map>();
        Info::map = *map;
        // The path-finding grid takes over the map's cells before the initializer places the first
        // building or unit.
        grid->Beginning(map->grid);
        return copy->GetComponent<MapInitializer>()->Beginning(*initializer);
    }

    engine::Scene scene;
    MapLayout layout;
    MapTemplates templates;
    engine::TemplateLibrary models;
    std::vector<std::string> problems;
    // The fixture does not delete through any of these pointers. After several calls of Start,
    // copy and map refer to the latest map.
    const GameObject* original = nullptr;
    Contender* user = nullptr;
    Initializer* initializer = nullptr;
    Grid* grid = nullptr;
    GameObject* copy = nullptr;
    Map* map = nullptr;
};

TEST_F(MapInitializerTest, EverySideStartsWithItsRaceResourcesAndOneUpgradePerType)
{
    const std::vector<engine::Ref<Contender>> sides = Start({0, 1});
    ASSERT_EQ(sides.size(), 2u);
    ASSERT_TRUE(sides[0] && sides[1]);
    // The first side is the contender that already stood in the scene; the second is created from
    // the computer template during the start.
    EXPECT_EQ(sides[0].Get(), user);
    EXPECT_NE(sides[1].Get(), user);
    EXPECT_TRUE(sides[1]->ai); // a copy of the computer template, its references its own
    EXPECT_EQ(sides[1]->ai->contender.Get(), sides[1].Get());
    EXPECT_EQ(sides[1]->team, 1);

    // The sums follow the arguments given to TinyRace: 3 + 2 + 1 for Humans and 4 + 2 + 3 for
    // Undead.
    const struct
    {
        int id;
        int race;
        Vector2 start;
        std::size_t upgrades;
    } expected[] = {{0, 0, {2.5f, 19.5f}, 3 + 2 + 1}, {1, 1, {25.5f, 2.5f}, 4 + 2 + 3}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Contender& side = *sides[i];
        Race& race = Info::general->race[static_cast<std::size_t>(expected[i].race)];
        EXPECT_EQ(side.contenderId, expected[i].id);
        // The side points at the race in General's list and holds no copy, so the list must not be
        // reallocated while sides exist.
        EXPECT_EQ(side.race, &race);
        EXPECT_EQ(side.positionStart, expected[i].start);
        EXPECT_EQ(side.resources.gold, 240);
        EXPECT_EQ(side.resources.wood, 50);
        EXPECT_EQ(side.resources.food, 0);
        // An assertion that ends the test here keeps front, back and the index below away from a
        // list that is too short.
        ASSERT_EQ(side.upgrade.size(), expected[i].upgrades);
        // Buildings, then units, then heroes: a type's number in its race indexes its upgrade.
        EXPECT_EQ(side.upgrade.front().statistic, &race.building[0]);
        // With three Human buildings the first unit is at index 3, with four Undead buildings at
        // index 4.
        EXPECT_EQ(side.upgrade[race.building.size()].statistic, &race.unit[0]);
        EXPECT_EQ(side.upgrade.back().statistic, &race.hero.back());
        for (const Upgrade& upgrade : side.upgrade) {
            EXPECT_EQ(upgrade.armor, 0);
            EXPECT_EQ(upgrade.health, 0);
            EXPECT_EQ(upgrade.damage, 0.0f);
        }
    }
}

TEST_F(MapInitializerTest, ComputerQueuesThreeForTheUndeadAndTwoOtherwise)
{
    // The four pairs cover every combination, which shows that the computer's own race decides: an
    // Undead user against a Human computer, {1, 0}, still gives 2.
    const struct
    {
        std::array<int, 2> races;
        int computer;
    } cases[] = {{{0, 0}, 2}, {{0, 1}, 3}, {{1, 0}, 2}, {{1, 1}, 3}};
    for (const auto& [races, computer] : cases) {
        SCOPED_TRACE(testing::Message() << races[0] << " " << races[1]);
        const std::vector<engine::Ref<Contender>> sides = Start(races);
        EXPECT_EQ(sides[0]->fabricationMax, 9); // the user's keeps its default
        EXPECT_EQ(sides[1]->fabricationMax, computer);
    }
}

TEST_F(MapInitializerTest, MapTakesItsWalkGridSizesAndComputerSitesThenDropsItsStartData)
{
    Start({0, 0});
    EXPECT_EQ(Grid::width, 30);
    EXPECT_EQ(Grid::height, 24);
    ASSERT_EQ(map->grid.Width(), 30);
    ASSERT_EQ(map->grid.Height(), 24);
    // Every cell is compared, so swapped axes would show up on this map of 30 by 24.
    for (int x = 0; x < 30; ++x)
        for (int z = 0; z < 24; ++z)
            ASSERT_EQ(map->grid.Get(x, z), layout.walkGrid.Get(x, z)) << x << ", " << z;

    ASSERT_EQ(map->aiGoldMine.size(), 2u);
    // The mines are listed from both ends of the column order: the one with the site comes second.
    EXPECT_EQ(map->AIGoldMinePoints(*map->goldMine[1]), std::vector<Vector2>{Vector2(6.0f, 19.0f)});
    // A mine without a site is still listed and answers with an empty list.
    EXPECT_TRUE(map->AIGoldMinePoints(*map->goldMine[0]).empty());

    EXPECT_NE(copy->GetComponent<MapInitializer>(), nullptr);
    // The initializer component is still there right after the start run and disappears during the
    // next frame. The Map component on the same object stays.
    scene.Frame(0.02f);
    EXPECT_EQ(copy->GetComponent<MapInitializer>(), nullptr);
    EXPECT_NE(copy->GetComponent<Map>(), nullptr);
}

// Map entries without a race of their own take the side's; the computer's building names race 1.
TEST_F(MapInitializerTest, SidesGetTheirMainBuildingAndTheMapsUnitsAndBuildings)
{
    const std::vector<engine::Ref<Contender>> sides = Start({0, 0});
    // Pairs each entity's record with its position in list order, so the comparisons below also
    // fix the order in which entities were added.
    const auto types = [](const std::vector<engine::Ref<Data>>& list) {
        std::vector<std::pair<const StatisticCommon*, Vector3>> found;
        for (const engine::Ref<Data>& data : list)
            found.emplace_back(data->statistic, data->Position());
        return found;
    };
    Race& humans = Info::general->race[0];
    Race& undead = Info::general->race[1];
    using Placed = std::vector<std::pair<const StatisticCommon*, Vector3>>;
    EXPECT_EQ(types(sides[0]->armyBuilding), (Placed{{&humans.building[0], Vector3(2.5f, 0.0f, 19.5f)}}));
    EXPECT_EQ(types(sides[0]->armyUnit), (Placed{{&humans.unit[0], Vector3(6.0f, 0.0f, 17.0f)}, {&humans.unit[1], Vector3(7.0f, 0.0f, 18.5f)}}));
    // Both sides are Humans here, yet the second building comes from the Undead race, because its
    // map entry names race 1 and that wins over the side's race.
    EXPECT_EQ(types(sides[1]->armyBuilding),
              (Placed{{&humans.building[0], Vector3(25.5f, 0.0f, 2.5f)}, {&undead.building[1], Vector3(20.5f, 0.0f, 3.5f)}}));
    EXPECT_EQ(types(sides[1]->armyUnit), (Placed{{&humans.unit[0], Vector3(23.0f, 0.0f, 6.0f)}}));
    EXPECT_EQ(sides[0]->resources.food, 0); // starting units cost no food
    // The main building counts as completed from the start, which is what requirements naming it
    // would look for.
    EXPECT_EQ(sides[0]->complited, std::vector<std::string>{humans.building[0].Name});
}

TEST_F(MapInitializerTest, UndeadMainBuildingRotsTheSoilAroundItAtOnce)
{
    // No frame is run between the start and the checks, so the soil must already be rotten when
    // Start returns.
    const std::vector<engine::Ref<Contender>> sides = Start({0, 1});
    EXPECT_TRUE(map->RottenSoilCheck(Vector3(25.5f, 0.0f, 2.5f)));  // the computer's Undead start
    EXPECT_FALSE(map->RottenSoilCheck(Vector3(2.5f, 0.0f, 19.5f))); // the user's Humans start
}
}
