/*
 * Exercises a Map copied into a scene: looking up soil tiles, spreading rotten soil around
 * buildings, and tying collecting buildings to mines and trees. The fixture builds the map from
 * the test layout and fills the static Grid and Info values before a test calls the Map, then
 * clears the Info references at the end. RottenSoilCreate changes the tile layer under soilParent,
 * and RottenCells reads the result back while checking its order. Diamond works out the expected
 * cells from the layout instead of the tiles, so the two sets can be compared.
 */
#include "app/GameClasses.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/MapLayout.h"
#include "core/MapTemplates.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "units/Collecting.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace
{
using engine::GameObject;
using Cell = std::pair<int, int>;

const std::string rotfieldFile = ROTSOIL_TEST_SUPPORT_DIR "/maps/rotfield.json";

// Pairs compare by x first and then by z, which is the order the tiles keep under soilParent.
std::pair<int, int> KeyOf(const GameObject& tile)
{
    return {static_cast<int>(std::ceil(2.0f * tile.localPosition.x)), static_cast<int>(std::ceil(2.0f * tile.localPosition.z))};
}

// The map copied into a scene, with the rotten soil tile the undead spread.
class MapSceneTest : public ::testing::Test
{
protected:
    MapSceneTest()
    {
        GameClasses::Register();
        MapLayout::Load(rotfieldFile, layout, problems);
        templates.LoadPieces(ROTSOIL_DATA_DIR "/prefabs/map", problems);
        pieces.LoadFile(ROTSOIL_DATA_DIR "/prefabs/RottenSoil.json", problems);
        // The results of the three loads are ignored and their messages gathered in one list, so a
        // single check covers them before the map is built.
        EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
        const GameObject* original = templates.Build(layout, rotfieldFile, problems);
        map = GameObject::Instantiate(*original).GetComponent<Map>();
        // These are static, so they are set from this map for each test instead of being carried
        // over from an earlier one.
        Grid::width = map->width;
        Grid::height = map->height;
        General& general = scene.CreateObject("General").AddComponent<General>();
        general.rottenSoil = pieces.Find("RottenSoil");
        Info::general = general;
        Info::map = *map;
        side = &scene.CreateObject("Side").AddComponent<Contender>();
    }

    ~MapSceneTest() override
    {
        // The body of a destructor runs before the members are destroyed, so the static references
        // are dropped while scene and its objects still exist.
        Info::general.Reset();
        Info::map.Reset();
    }

    // The type is stored by address, so the caller must keep it alive for as long as the Data is
    // used. Data and Collecting are linked both ways: ResourceSet is handed the Collecting, yet
    // the waiting queue is expected to hold the Data.
    Data& MakeBuilding(Building& type, Vector3 position)
    {
        GameObject& object = scene.CreateObject(type.Name);
        object.SetPosition(position);
        Data& data = object.AddComponent<Data>();
        data.statistic = &type;
        data.contender = *side;
        Collecting& collecting = object.AddComponent<Collecting>();
        collecting.data = data;
        data.collecting = collecting;
        return data;
    }

    // In the tests below collecting is 0 for nothing, 1 for gold and 2 for wood.
    static Building BuildingType(int gridSize, int collecting = 0)
    {
        Building type;
        type.Name = "Crypt";
        type.building = true;
        type.gridSize = gridSize;
        type.collecting = collecting;
        return type;
    }

    // Checks that the layer is still in strict key order and covers every cell either by its
    // four quarter tiles or by one rotten tile; answers the rotten cells.
    std::set<Cell> RottenCells() const
    {
        const GameObject& soil = *map->soilParent;
        std::map<Cell, int> quarters;
        std::set<Cell> rotten;
        for (int id = 0; id < soil.childCount(); ++id) {
            const GameObject& tile = soil.GetChild(id);
            const Cell key = KeyOf(tile);
            // Strictly less, so two tiles with the same key fail as well. A lookup by bisection
            // would miss tiles in a layer that is out of order.
            if (id > 0) {
                EXPECT_LT(KeyOf(soil.GetChild(id - 1)), key) << "tile " << id;
            }
            const Cell cell{key.first / 2, key.second / 2};
            if (tile.name == Map::rottenName) {
                // A rotten tile sits on the first of its cell's four keys. Cell (10, 8) starts
                // with (20, 16), (20, 17), (21, 16) and (21, 17) and keeps (20, 16) alone, so the
                // order still holds.
                EXPECT_EQ(key, Cell(2 * cell.first, 2 * cell.second));
                EXPECT_TRUE(rotten.insert(cell).second) << "two rotten tiles on " << cell.first << ", " << cell.second;
            } else {
                ++quarters[cell];
            }
        }
        for (int x = 0; x < map->width; ++x)
            for (int z = 0; z < map->height; ++z) {
                const Cell cell{x, z};
                // Indexing the map adds a 0 for a cell without quarters, so a bare cell shows up
                // as 0 instead of 4, and quarters left beside a rotten tile as more than 0.
                const int expected = rotten.contains(cell) ? 0 : 4;
                EXPECT_EQ(quarters[cell], expected) << "cell " << x << ", " << z;
            }
        return rotten;
    }

    // Cells of the diamond around a building standing at `at` with `gridSize`, inside the map
    // and on free ground.
    std::set<Cell> Diamond(Vector3 at, int gridSize) const
    {
        const int X = static_cast<int>(at.x);
        const int Z = static_cast<int>(at.z);
        // This is 1 for a z on a half cell and 0 for a whole one. The fraction of x is not looked
        // at, so both axes are taken to have the same offset.
        const int d = static_cast<int>((at.z - static_cast<float>(Z)) * 2.0f);
        // Both products are cut to whole numbers. Size 2 gives a reach of 3 + 3 = 6 and a limit e
        // of 9; size 3 gives 4 + 3 = 7 and 10.
        const int reach = static_cast<int>(gridSize * 1.5f) + 3;
        const int e = static_cast<int>(reach * 1.5f);
        std::set<Cell> cells;
        for (int a = -reach; a <= reach + d; ++a)
            for (int i = -reach; i <= reach + d; ++i) {
                const bool inside = layout.walkGrid.Contains(X + a, Z + i);
                // Testing inside first keeps Get from being asked for cells off the map. Each
                // positive offset raises the limit by d: with e = 9 and d = 1, the offsets 5 and 6
                // add up to 11 and just fit.
                if (inside && !layout.walkGrid.Get(X + a, Z + i) && std::abs(a) + std::abs(i) <= e + d * ((a > 0) + (i > 0)))
                    cells.insert({X + a, Z + i});
            }
        return cells;
    }

    engine::Scene scene;
    MapLayout layout;
    MapTemplates templates;
    engine::TemplateLibrary pieces;
    std::vector<std::string> problems;
    Map* map = nullptr;
    Contender* side = nullptr;
};

TEST_F(MapSceneTest, SoilIdFindsEveryQuarterTileOfTheLayer)
{
    const GameObject& soil = *map->soilParent;
    for (int x = 0; x < map->width; ++x)
        for (int z = 0; z < map->height; ++z) {
            // On the untouched layer the id is 48 * kx + kz, so x 2.5 and z 3 mean key (5, 6) and
            // tile 246. The z given is a whole number, so these lookups land on even z keys.
            const int first = map->SoildIdCalculate(static_cast<float>(x), z);
            const int second = map->SoildIdCalculate(static_cast<float>(x) + 0.5f, z);
            // A missing tile is answered with -1, which must not go on to GetChild, so the test
            // stops here.
            ASSERT_GE(first, 0);
            ASSERT_GE(second, 0);
            EXPECT_EQ(KeyOf(soil.GetChild(first)), Cell(2 * x, 2 * z));
            EXPECT_EQ(KeyOf(soil.GetChild(second)), Cell(2 * x + 1, 2 * z));
        }
    EXPECT_EQ(map->SoildIdCalculate(0.0f, 0), 0);
    EXPECT_EQ(map->SoildIdCalculate(-1.0f, 3), -1);
    // The keys along x run from 0 to 59, and 30.0 asks for 60.
    EXPECT_EQ(map->SoildIdCalculate(30.0f, 0), -1);
    EXPECT_EQ(map->SoildIdCalculate(2.25f, 3), -1); // between two columns of keys
}

// A hand-made layer of any length: one tile every whole x, so that the keys step by two.
TEST_F(MapSceneTest, SoilIdBisectsLayersOfAnyLength)
{
    // Lengths 0 to 17 take in the empty layer as well as powers of two and their neighbours, where
    // a bisection easily slips by one.
    for (int count = 0; count <= 17; ++count) {
        GameObject& layer = scene.CreateObject("Layer");
        for (int k = 0; k < count; ++k)
            scene.CreateObject("Tile", &layer).localPosition = Vector3(static_cast<float>(k), 0.0f, 0.0f);
        // The lookup goes through soilParent, so pointing it at the layer is enough to swap out
        // the map's own soil.
        map->soilParent = layer;
        SCOPED_TRACE(count);
        EXPECT_EQ(map->SoildIdCalculate(0.0f, 0), count > 0 ? 0 : -1);
        // With count 0 this asks for x = -1 and expects -1, so the line holds for the empty layer
        // too.
        EXPECT_EQ(map->SoildIdCalculate(static_cast<float>(count - 1), 0), count - 1);
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(map->SoildIdCalculate(static_cast<float>(k), 0), k);
            // Here k + 0.5 falls on the odd key 2k + 1, and z 1 below on key 2; neither has a
            // tile.
            EXPECT_EQ(map->SoildIdCalculate(static_cast<float>(k) + 0.5f, 0), -1);
            EXPECT_EQ(map->SoildIdCalculate(static_cast<float>(k), 1), -1);
        }
        EXPECT_EQ(map->SoildIdCalculate(static_cast<float>(count), 0), -1);
        GameObject::DestroyImmediate(layer);
    }
}

TEST_F(MapSceneTest, RottenSoilCheckAllowsNoTileRottenTilesAndObstaclesOnly)
{
    Building crypt = BuildingType(2);
    // A position counts for the cell it lies in, here (10, 8). Only plain soil answers false, so
    // the same spot turns true once the spread below has covered it.
    EXPECT_FALSE(map->RottenSoilCheck(Vector3(10.2f, 0.0f, 8.7f)));  // plain soil
    EXPECT_TRUE(map->RottenSoilCheck(Vector3(12.9f, 0.0f, 8.1f)));   // the rock's blockade
    EXPECT_TRUE(map->RottenSoilCheck(Vector3(-3.0f, 0.0f, 5.0f)));   // no tile off the map
    EXPECT_TRUE(map->RottenSoilCheck(Vector3(31.0f, 0.0f, 5.0f)));
    EXPECT_TRUE(map->RottenSoilCheck(-1));
    map->RottenSoilCreate(MakeBuilding(crypt, Vector3(10.5f, 0.0f, 8.5f)));
    EXPECT_TRUE(map->RottenSoilCheck(Vector3(10.2f, 0.0f, 8.7f)));
    EXPECT_FALSE(map->RottenSoilCheck(Vector3(25.0f, 0.0f, 20.0f))); // far away, untouched
}

// A building of size 2 on a half cell: cell (10, 8), d = 1, reach 6 (7 on the positive
// sides), diamond 9 widened by one for each positive offset.
TEST_F(MapSceneTest, RottenSoilSpreadsInADiamondWiderOnThePositiveSides)
{
    Building crypt = BuildingType(2);
    const Vector3 at(10.5f, 0.0f, 8.5f);
    map->RottenSoilCreate(MakeBuilding(crypt, at));
    const std::set<Cell> rotten = RottenCells();

    // The rows bracket the edge from both sides. Cell (15, 14) is 5 + 6 = 11 steps away, exactly
    // the limit 9 + 1 + 1, while (16, 14) needs 12. In the last row, (14, 5) is only 4 + 3 = 7
    // steps away, so it is the mine that keeps it from rotting.
    const struct
    {
        Cell cell;
        bool rots;
    } cases[] = {
        {{10, 8}, true},  {{4, 8}, true},   {{3, 8}, false},  {{17, 8}, true},  {{18, 8}, false}, // along x
        {{10, 2}, true},  {{10, 1}, false}, {{10, 15}, true}, {{10, 16}, false},                  // along z
        {{4, 5}, true},   {{4, 4}, false},  {{4, 12}, true},  {{4, 13}, false},                   // the negative side is narrower
        {{15, 14}, true}, {{16, 13}, true}, {{16, 14}, false},                                    // the widened corner
        {{12, 8}, false}, {{9, 11}, false}, {{14, 5}, false}, {{15, 6}, false},                   // rock, tree, mine
    };
    for (const auto& [cell, rots] : cases)
        EXPECT_EQ(rotten.contains(cell), rots) << "cell " << cell.first << ", " << cell.second;
    // The table pins single cells by hand; this covers the rest of the map.
    EXPECT_EQ(rotten, Diamond(at, 2));
    // Each rotten cell trades four quarter tiles for one, a loss of three children.
    EXPECT_EQ(map->soilParent->childCount(), 4 * 30 * 24 - 3 * static_cast<int>(rotten.size()));
    for (int id = 0; id < map->soilParent->childCount(); ++id) {
        const GameObject& tile = map->soilParent->GetChild(id);
        if (tile.name == Map::rottenName) {
            EXPECT_EQ(tile.position().y, 0.0f);
        }
    }
}

TEST_F(MapSceneTest, OverlappingSpreadsLeaveOneRottenTilePerCell)
{
    Building crypt = BuildingType(2);
    Building tomb = BuildingType(3);
    const Vector3 first(10.5f, 0.0f, 8.5f);
    const Vector3 second(15.0f, 0.0f, 12.0f);
    map->RottenSoilCreate(MakeBuilding(crypt, first));
    map->RottenSoilCreate(MakeBuilding(tomb, second));
    // Spreading again over ground that is already rotten must neither add a second tile nor bring
    // quarters back.
    map->RottenSoilCreate(MakeBuilding(crypt, first));
    std::set<Cell> expected = Diamond(first, 2);
    // A cell already in the set is not added twice, so the overlap counts once.
    expected.merge(Diamond(second, 3));
    EXPECT_EQ(RottenCells(), expected);
}

TEST_F(MapSceneTest, SpreadAtTheMapCornerStopsAtTheEdges)
{
    Building tomb = BuildingType(3);
    const Vector3 at(1.0f, 0.0f, 1.0f);
    // With a reach of 7 around cell (1, 1) the diamond runs down to -6 on both axes, and the cells
    // below 0 have no tile to replace.
    map->RottenSoilCreate(MakeBuilding(tomb, at));
    const std::set<Cell> rotten = RottenCells();
    EXPECT_TRUE(rotten.contains({0, 0}));
    EXPECT_EQ(rotten, Diamond(at, 3));
}

TEST_F(MapSceneTest, ResourceFindTakesTheNearestFreeOneStrictlyWithinTheLimit)
{
    std::vector<engine::Ref<GoldMine>> mines;
    // Mines enter the list in the order of the calls, which matters because the first of two
    // equally near ones has to win.
    const auto mine = [&](Vector2 at, bool occupied) {
        GoldMine& made = scene.CreateObject("Mine").AddComponent<GoldMine>();
        made.position = at;
        made.occupied = occupied;
        mines.emplace_back(made);
        return &made;
    };
    const Vector2 from(0.0f, 0.0f);
    // The nearest of them, but occupied, so the search must pass it by.
    mine({3.0f, 0.0f}, true);
    GoldMine* first = mine({0.0f, 4.0f}, false);
    mine({-4.0f, 0.0f}, false); // as near as the one before it
    GoldMine* far = mine({7.0f, 0.0f}, false);
    GameObject& gone = scene.CreateObject("Gone");
    mines.emplace_back(gone.AddComponent<GoldMine>());
    // The reference stays in the list after its object is destroyed, and the search has to step
    // over it.
    GameObject::DestroyImmediate(gone);

    EXPECT_EQ(Map::ResourceFind(mines, from, 6.0f), first);
    EXPECT_EQ(Map::ResourceFind(mines, from, 4.0f), nullptr); // 4 is not below 4
    EXPECT_EQ(Map::ResourceFind(mines, from, 4.001f), first);
    map->goldMine = mines;
    // Seen from x = 100 this mine is 93 away and the nearest free one, so GoldMineFind searches
    // much further than the limits passed above.
    EXPECT_EQ(map->GoldMineFind(Vector2(100.0f, 0.0f)), far);
    // The map has its own copy of the list, but the references lead to the same mines, so what is
    // marked here counts there too. The destroyed entry tests false and is skipped.
    for (auto& each : mines)
        if (each)
            each->occupied = true;
    EXPECT_EQ(map->GoldMineFind(from), nullptr);
}

TEST_F(MapSceneTest, CollectingBuildingBindsWithinItsReachOrWaits)
{
    const struct
    {
        int kind;
        float distance;
        bool binds;
    } cases[] = {
        {1, 5.9f, true}, {1, 6.0f, false}, {1, 6.5f, false}, // gold reach 6
        {2, 6.5f, true}, {2, 7.9f, true},  {2, 8.0f, false}, // wood reach 8
    };
    // The distances in the table lie close around these two reaches, so a changed constant stops
    // the test here instead of failing row by row.
    ASSERT_EQ(Engine::goldDistance, 6);
    ASSERT_EQ(Engine::lumberDistance, 8);
    for (const auto& [kind, distance, binds] : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << distance);
        Building type = BuildingType(2, kind);
        const Vector3 at(3.0f, 0.0f, 3.0f);
        ResourceCommon* resource = nullptr;
        if (kind == 1) {
            GoldMine& mine = scene.CreateObject("Mine").AddComponent<GoldMine>();
            // Replaces the whole list, so the fixture's own mines can't be picked instead of this
            // one.
            map->goldMine = {mine};
            resource = &mine;
        } else {
            Tree& tree = scene.CreateObject("Tree").AddComponent<Tree>();
            map->tree = {tree};
            resource = &tree;
        }
        resource->position = Vector2(at.x + distance, at.z);
        // The map lasts through all passes, so a building left waiting by one row would spoil the
        // count for the next.
        map->collectingQueue.clear();
        Data& building = MakeBuilding(type, at);
        // Binding occupies the resource, gives it to the building's side and links it to the
        // Collecting; otherwise these stay unset and the building waits in the queue. At 6.5 gold
        // waits while wood binds, because the kind picks the reach.
        map->ResourceSet(*building.collecting, building.gameObject(), kind);
        EXPECT_EQ(resource->occupied, binds);
        EXPECT_EQ(resource->contender.Get(), binds ? side : nullptr);
        EXPECT_EQ(building.collecting->resource.Get(), binds ? resource : nullptr);
        EXPECT_EQ(map->collectingQueue.size(), binds ? 0u : 1u);
        if (!binds) {
            EXPECT_EQ(map->collectingQueue[0].Get(), &building);
        }
    }
}

TEST_F(MapSceneTest, BuildingThatCollectsNothingNeitherBindsNorWaits)
{
    Building type = BuildingType(2, 0);
    map->collectingQueue.clear();
    Data& building = MakeBuilding(type, Vector3(9.5f, 0.0f, 10.5f)); // next to the fixture's tree
    // The tree is within the wood reach of 8, so kind 2 would bind here. Kind 0 must leave both
    // the tree and the queue as they were.
    map->ResourceSet(*building.collecting, building.gameObject(), 0);
    EXPECT_TRUE(map->collectingQueue.empty());
    EXPECT_FALSE(map->tree[0]->occupied);
}
}
