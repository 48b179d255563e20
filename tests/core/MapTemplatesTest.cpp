/*
 * Checks how MapTemplates turns a loaded MapLayout and the map pieces into a template object, and
 * what a copy of that template holds once it is instantiated. The fixture loads the layout,
 * registers the classes, loads the pieces and then builds, so its tests start from a finished
 * template in original. The template keeps an empty soil parent and the quarter tiles appear in
 * the copy, which is why tile checks instantiate it while a Scene exists. The free-standing tests
 * set up their own MapTemplates to follow the shipped maps and the refusals, where Build answers
 * null and adds a message to problems.
 */
#include "app/GameClasses.h"
#include "core/Map.h"
#include "core/MapInitializer.h"
#include "core/MapLayout.h"
#include "core/MapTemplates.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ModelRenderer.h"
#include "engine/Scene.h"
#include "units/GoldMine.h"
#include "units/Tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
using engine::GameObject;
using testing::HasSubstr;

// The macro has to expand to a string literal, because the path is joined from adjacent literals
// at compile time.
const std::string rotfieldFile = ROTSOIL_TEST_SUPPORT_DIR "/maps/rotfield.json";
const std::string piecesFolder = ROTSOIL_DATA_DIR "/prefabs/map";
constexpr int obstacleLayer = 11;

// ASSERT_ macros work only in functions that return void, so a failed load is noted with
// EXPECT_TRUE and the caller goes on with whatever Load left in the layout.
MapLayout LoadLayout(const std::string& file)
{
    MapLayout layout;
    std::vector<std::string> problems;
    EXPECT_TRUE(MapLayout::Load(file, layout, problems)) << testing::PrintToString(problems);
    return layout;
}

// Turns a tile's place into half-cell keys, rounding up: x 1.5 gives 3, and x 1.3 gives 2.6 and so
// 3 as well. Cell c owns the keys 2c and 2c + 1 on each axis.
std::pair<int, int> KeyOf(const GameObject& tile)
{
    return {static_cast<int>(std::ceil(2.0f * tile.localPosition.x)), static_cast<int>(std::ceil(2.0f * tile.localPosition.z))};
}

// GoogleTest constructs a new fixture for each test, so a template altered in one test is not seen
// by the next.
class MapTemplatesTest : public ::testing::Test
{
protected:
    MapTemplatesTest() : layout(LoadLayout(rotfieldFile))
    {
        GameClasses::Register();
        // A constructor can't hold ASSERT_ macros, so a failure here doesn't stop the test; that
        // is why the tests assert that original is not null before they dereference it. The pieces
        // come before Build, which refuses a map when a piece it needs is not loaded.
        EXPECT_TRUE(templates.LoadPieces(piecesFolder, problems)) << testing::PrintToString(problems);
        original = templates.Build(layout, rotfieldFile, problems);
        EXPECT_NE(original, nullptr) << testing::PrintToString(problems);
    }

    MapLayout layout;
    MapTemplates templates;
    std::vector<std::string> problems;
    GameObject* original = nullptr;
};

TEST_F(MapTemplatesTest, ResourcesAndRocksBecomeStaticObstaclesListedByTheMap)
{
    ASSERT_NE(original, nullptr);
    const Map& map = *original->GetComponent<Map>();
    EXPECT_EQ(map.width, 30);
    EXPECT_EQ(map.height, 24);
    EXPECT_EQ(map.aiBuilding, layout.aiBuilding);
    EXPECT_EQ(map.aiTree, layout.aiTree);

    // The sizes must agree before the loop indexes both lists, and the fixed 2 rules out that both
    // are empty and the loop checks nothing.
    ASSERT_EQ(map.goldMine.size(), layout.goldMine.size());
    ASSERT_EQ(map.goldMine.size(), 2u);
    for (std::size_t i = 0; i < map.goldMine.size(); ++i) {
        const GoldMine& mine = *map.goldMine[i];
        EXPECT_EQ(mine.position, layout.goldMine[i].position);
        EXPECT_EQ(mine.value, layout.goldMine[i].value);
        EXPECT_FALSE(mine.occupied);
        // The second component of a 2D position is the world's z: a mine at (6, 19) stands at (6,
        // 0, 19).
        EXPECT_EQ(mine.gameObject().position(), Vector3(mine.position.x, 0.0f, mine.position.y));
        EXPECT_EQ(mine.gameObject().layer, obstacleLayer);
        EXPECT_NE(mine.gameObject().GetComponent<engine::Collider>(), nullptr);
        EXPECT_NE(mine.gameObject().GetChild(0).GetComponent<engine::ModelRenderer>(), nullptr); // the model sinks when it runs dry
    }
    ASSERT_EQ(map.tree.size(), layout.tree.size());
    for (std::size_t i = 0; i < map.tree.size(); ++i) {
        EXPECT_EQ(map.tree[i]->position, layout.tree[i].position);
        EXPECT_EQ(map.tree[i]->value, 10);
        EXPECT_EQ(map.tree[i]->gameObject().layer, obstacleLayer);
    }
    const GameObject& rocks = *original->Find("Rocks");
    ASSERT_EQ(rocks.childCount(), 1);
    EXPECT_EQ(rocks.GetChild(0).position(), Vector3(12.0f, 0.0f, 8.0f));
    EXPECT_EQ(rocks.GetChild(0).layer, obstacleLayer);
    EXPECT_NE(rocks.GetChild(0).GetComponent<engine::Collider>(), nullptr);
}

TEST_F(MapTemplatesTest, CopyLaysFourQuarterTilesPerCellInKeyOrderBlockadedUnderObstacles)
{
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->Find("Soil")->childCount(), 0); // the template stays small
    engine::Scene scene;
    // Counted before the map is copied, so a difference afterwards can only come from the copy.
    const std::size_t hooked = scene.HookedCount();
    const Map& map = *GameObject::Instantiate(*original).GetComponent<Map>();
    EXPECT_EQ(scene.HookedCount(), hooked); // thousands of tiles and pieces, no per-frame work
    const GameObject& soil = *map.soilParent;
    // These are 2880 tiles, 60 key columns of 48 keys each. Id 100 is therefore expected at key
    // (100 / 48, 100 % 48) = (2, 4), which lies in cell (1, 2).
    ASSERT_EQ(soil.childCount(), 4 * 30 * 24);
    int blockades = 0;
    for (int id = 0; id < soil.childCount(); ++id) {
        const GameObject& tile = soil.GetChild(id);
        const auto [kx, kz] = KeyOf(tile);
        // Key column by key column, z ascending inside each.
        EXPECT_EQ(kx, id / 48) << "tile " << id;
        EXPECT_EQ(kz, id % 48) << "tile " << id;
        // Integer division sends the four tiles of a cell to the same grid entry. Comparing the
        // two flags for equality also catches a blockade tag on free ground.
        const bool blocked = layout.walkGrid.Get(kx / 2, kz / 2);
        EXPECT_EQ(tile.tag == Map::blockadeTag, blocked) << "tile " << id;
        blockades += blocked ? 1 : 0;
        EXPECT_NE(tile.name, Map::rottenName);
    }
    // The loop would hold for a grid with nothing blocked too, so the total of 44 is checked on
    // its own.
    EXPECT_EQ(blockades, 4 * (1 + 2 + 8)); // a rock, two trees and two 2 x 2 mines
}

// Cell (x, z) of the walk grid is entry x * height + z: on a map wider than high a grid
// filled row by row disagrees with the layout.
TEST_F(MapTemplatesTest, WalkGridIsStoredColumnByColumn)
{
    ASSERT_NE(original, nullptr);
    const MapInitializer& start = *original->GetComponent<MapInitializer>();
    ASSERT_EQ(start.grid.size(), 30u * 24u);
    for (int x = 0; x < 30; ++x)
        for (int z = 0; z < 24; ++z)
            ASSERT_EQ(start.grid[static_cast<std::size_t>(x * 24 + z)], layout.walkGrid.Get(x, z)) << x << ", " << z;
    EXPECT_TRUE(start.grid[29 * 24 + 23]); // the tree in the far corner
    // Filled row by row, the rock would sit at 8 * 30 + 12 = 252 instead of 12 * 24 + 8 = 296. The
    // far corner is entry 719 in both orders, so it can't tell them apart.
    EXPECT_TRUE(start.grid[12 * 24 + 8]);  // the rock
    // With the axes swapped the same numbers name cell (8, 12), which is free.
    EXPECT_FALSE(start.grid[8 * 24 + 12]);

    EXPECT_EQ(start.contenderInfo.size(), 2u);
    ASSERT_EQ(start.goldPosition.size(), 2u);
    EXPECT_EQ(start.goldPosition[1].list, std::vector<Vector2>{Vector2(6.0f, 19.0f)}); // mines listed from both ends
    EXPECT_EQ(start.map.Get(), original->GetComponent<Map>());
    EXPECT_EQ(start.stump.Get(), templates.Find(MapTemplates::stumpPiece));
    EXPECT_EQ(start.tree.Get(), templates.Find(MapTemplates::fallingTreePiece));
}

TEST_F(MapTemplatesTest, CopyInTheSceneRefersToItsOwnPieces)
{
    ASSERT_NE(original, nullptr);
    engine::Scene scene;
    GameObject& copy = GameObject::Instantiate(*original);
    const Map& map = *copy.GetComponent<Map>();
    const MapInitializer& start = *copy.GetComponent<MapInitializer>();
    // References between objects inside the copied tree must be redirected to the copies; one that
    // still led to the template would let changes in the scene reach it.
    EXPECT_EQ(start.map.Get(), &map);
    EXPECT_EQ(map.soilParent.Get(), copy.Find("Soil"));
    ASSERT_EQ(map.goldMine.size(), 2u);
    for (std::size_t i = 0; i < map.goldMine.size(); ++i)
        EXPECT_EQ(map.goldMine[i].Get(), copy.Find("GoldMines/GoldMine " + std::to_string(i))->GetComponent<GoldMine>());
    for (std::size_t i = 0; i < map.tree.size(); ++i)
        EXPECT_EQ(map.tree[i].Get(), copy.Find("Trees/Tree " + std::to_string(i))->GetComponent<Tree>());
    EXPECT_EQ(map.soilParent->childCount(), 4 * 30 * 24);
    // Templates outside the map stay shared.
    EXPECT_EQ(start.tree.Get(), templates.Find(MapTemplates::fallingTreePiece));

    // Using up the copy's mine leaves the template's alone.
    copy.Find("GoldMines/GoldMine 0")->GetComponent<GoldMine>()->value = 1;
    // Reading 1 here would mean that copy and template share one GoldMine.
    EXPECT_EQ(original->GetComponent<Map>()->goldMine[0]->value, 500);
}

TEST(MapTemplatesLoadTest, ShippedMapsBuildFromTheShippedPieces)
{
    GameClasses::Register();
    MapTemplates templates;
    std::vector<std::string> problems;
    ASSERT_TRUE(templates.LoadAll(ROTSOIL_DATA_DIR, problems)) << testing::PrintToString(problems);
    ASSERT_EQ(templates.Layouts().size(), MapLayout::maps.size());
    for (std::size_t id = 0; id < MapLayout::maps.size(); ++id) {
        const MapLayout::Entry& entry = MapLayout::maps[id];
        ASSERT_NE(templates.Layouts()[id], nullptr);
        EXPECT_EQ(templates.Find(std::string(entry.name)), nullptr); // built when first played
        // The Find above has to come before this first call, which builds the map. The second call
        // must answer the same object instead of building again, since Build refuses a name
        // already in use.
        const GameObject& made = *templates.Played(static_cast<int>(id));
        EXPECT_EQ(templates.Played(static_cast<int>(id)), &made);
        EXPECT_EQ(made.name, entry.name);
        const Map& map = *made.GetComponent<Map>();
        EXPECT_EQ(map.width, entry.width);
        EXPECT_EQ(map.goldMine.size(), static_cast<std::size_t>(entry.goldMines));
        // Declared inside the loop, so each map is copied into a scene of its own that ends with
        // the pass.
        engine::Scene scene;
        const Map& copy = *GameObject::Instantiate(made).GetComponent<Map>();
        EXPECT_EQ(copy.soilParent->childCount(), 4 * entry.width * entry.height);
    }
}

TEST(MapTemplatesLoadTest, MissingOrIncompletePiecesAreReportedNotCrashedOn)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rotsoil-map-pieces";
    // The folder name is fixed, so leftovers of an interrupted run could otherwise supply the
    // Tree.json that has to be absent here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The tree piece is left out to get a missing file, while these five exist but list no
    // components. Each ofstream is a temporary that closes at the end of its statement, so the
    // text is written out before LoadPieces reads it.
    for (const std::string& name : {MapTemplates::goldMinePiece, MapTemplates::rockPiece, MapTemplates::soilPiece, MapTemplates::stumpPiece,
                                    MapTemplates::fallingTreePiece})
        std::ofstream(folder / (name + ".json")) << R"({"components": []})";

    MapTemplates templates;
    std::vector<std::string> problems;
    EXPECT_FALSE(templates.LoadPieces(folder.string(), problems));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("Tree.json")));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("GoldMine.json: GoldMine: components: needs a \"GoldMine\" component")));

    // Cleared so that a message from LoadPieces can't satisfy the check on Build.
    problems.clear();
    EXPECT_EQ(templates.Build(LoadLayout(rotfieldFile), "rotfield.json", problems), nullptr);
    EXPECT_THAT(problems, testing::Contains(HasSubstr("rotfield.json: Rotfield: pieces: the piece \"Tree\" is not loaded")));
    std::filesystem::remove_all(folder);
}

TEST(MapTemplatesLoadTest, MapNamedLikeAPieceOrBuiltTwiceIsRefused)
{
    GameClasses::Register();
    MapTemplates templates;
    std::vector<std::string> problems;
    ASSERT_TRUE(templates.LoadPieces(piecesFolder, problems));
    MapLayout layout = LoadLayout(rotfieldFile);
    // The list of problems is not cleared between the three calls: ElementsAre wants exactly two
    // messages in this order, which also shows that the first Build added none.
    EXPECT_NE(templates.Build(layout, "rotfield.json", problems), nullptr);
    EXPECT_EQ(templates.Build(layout, "rotfield.json", problems), nullptr);
    layout.name = MapTemplates::soilPiece;
    EXPECT_EQ(templates.Build(layout, "rotfield.json", problems), nullptr);
    EXPECT_THAT(problems, testing::ElementsAre("rotfield.json: Rotfield: name: \"Rotfield\" already names a map or a map piece",
                                               "rotfield.json: Soil: name: \"Soil\" already names a map or a map piece"));
}

TEST(MapTemplatesLoadTest, MapWithoutTheUsersStartIsRefused)
{
    GameClasses::Register();
    MapLayout layout = LoadLayout(rotfieldFile);
    // Takes away the only entry with id 0, so Build counts 0 of them where it demands exactly 1.
    layout.contenderInfo[0].id = 1;
    MapTemplates templates;
    std::vector<std::string> problems;
    ASSERT_TRUE(templates.LoadPieces(piecesFolder, problems));
    EXPECT_EQ(templates.Build(layout, "rotfield.json", problems), nullptr);
    EXPECT_THAT(problems, testing::ElementsAre("rotfield.json: map: start: 0 entries with id 0, expected exactly 1"));
}
}
