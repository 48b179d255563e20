#include "units/FogOfWar.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "support/SmallBattle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Cell
{
    int x;
    int z;
    bool visible;
};

class FogOfWarTest : public ::testing::Test
{
protected:
    bool Fogged(int x, int z) const { return fog.Check(Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z))); }

    void ExpectCells(const std::vector<Cell>& cells) const
    {
        for (const Cell& cell : cells)
            EXPECT_EQ(Fogged(cell.x, cell.z), !cell.visible) << "cell (" << cell.x << ", " << cell.z << ")";
    }

    // A building the construction factory would report to the side: placed, then revealed.
    Data& Building(Contender& side, int type, Vector3 at)
    {
        Data& data = battle.MakeBuilding(side, type, at);
        side.TerrainReveal(data, 1);
        return data;
    }

    // Frames of 0.05 s, finer than the pass, so that each pass lands on a known frame.
    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i)
            battle.scene.Frame(0.05f);
    }

    SmallBattle battle;
    FogOfWar& fog = battle.MakeFog();
};

TEST_F(FogOfWarTest, BeginningLaysOneFoggedTilePerCellNamedByItsIndex)
{
    const engine::GameObject& layer = fog.gameObject();
    ASSERT_EQ(layer.childCount(), 40 * 40); // the template is gone
    const engine::GameObject& tile = layer.GetChild(3 * 40 + 5);
    EXPECT_EQ(tile.name, std::to_string(5 + 3 * 40));
    EXPECT_EQ(tile.localPosition, Vector3(3.0f, 5.0f, 0.0f));
    EXPECT_EQ(fog.fog[3 * 40 + 5].Get(), tile.GetComponent<engine::Renderer>());
    ExpectCells({{0, 0, false}, {39, 39, false}, {3, 5, false}});
    EXPECT_TRUE(fog.Check(Vector3(-1.0f, 0.0f, 5.0f))); // off the map counts as fogged
    EXPECT_TRUE(fog.Check(Vector3(40.0f, 0.0f, 5.0f)));
}

// A unit sees 5 cells along an axis and to (3, 4) or (4, 3), not (4, 4): an octagon.
TEST_F(FogOfWarTest, UnitViewIsAnOctagonAroundItsRoundedCell)
{
    battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10.5f, 0.0f, 20.5f)); // cell (10, 20): halves go to even
    battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(31.5f, 0.0f, 20.5f)); // cell (32, 20)
    Run(0.2f);
    ExpectCells({{15, 20, true}, {16, 20, false}, {5, 20, true}, {4, 20, false}, {10, 25, true}, {10, 26, false},
                 {13, 24, true}, {14, 23, true}, {14, 24, false}, {6, 16, false}, {7, 16, true},
                 {37, 20, true}, {26, 20, false}, {27, 20, true}, {38, 20, false}});
}

TEST_F(FogOfWarTest, BuildingViewGrowsWithItsFootprintAndCentresOnItsCorner)
{
    // A hall of 3 cells: half-width 7, diamond 10.
    Building(battle.user, SmallBattle::hall, Vector3(12.0f, 0.0f, 12.0f));
    ExpectCells({{19, 12, true}, {20, 12, false}, {5, 12, true}, {4, 12, false}, {19, 15, true}, {19, 16, false},
                 {17, 17, true}, {18, 17, false}});
    // A farm of 2 cells on a corner: half-width 6, diamond 9, reaching one further towards +x and +z.
    Building(battle.user, SmallBattle::farm, Vector3(30.5f, 0.0f, 28.5f));
    ExpectCells({{37, 28, true}, {38, 28, false}, {24, 28, true}, {23, 28, false}, {30, 35, true}, {30, 36, false},
                 {37, 32, true}, {37, 33, false}, {24, 25, true}, {24, 24, false}});
}

TEST_F(FogOfWarTest, ViewAtTheMapEdgeSkipsCellsOutsideIt)
{
    Building(battle.user, SmallBattle::hall, Vector3(1.0f, 0.0f, 38.0f));
    ExpectCells({{0, 39, true}, {8, 38, true}, {9, 38, false}, {0, 31, true}, {0, 30, false}});
}

TEST_F(FogOfWarTest, BuildingViewsAreCountedUntilTheLastOneGoes)
{
    Data& left = Building(battle.user, SmallBattle::hall, Vector3(10.0f, 0.0f, 10.0f));
    Data& right = Building(battle.user, SmallBattle::hall, Vector3(20.0f, 0.0f, 10.0f));
    ExpectCells({{15, 10, true}, {3, 10, true}, {27, 10, true}});

    battle.user.TerrainReveal(left, -1); // withdrawn at once, without waiting for a pass
    ExpectCells({{15, 10, true}, {3, 10, false}, {27, 10, true}});
    battle.user.TerrainReveal(right, -1);
    ExpectCells({{15, 10, false}, {27, 10, false}});

    // A unit keeps what it sees once the building that also saw it has gone; the tiles agree
    // again at the next pass.
    Data& again = Building(battle.user, SmallBattle::hall, Vector3(10.0f, 0.0f, 10.0f));
    battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(20.0f, 0.0f, 10.0f));
    battle.user.TerrainReveal(again, -1);
    Run(0.2f);
    ExpectCells({{15, 10, true}, {3, 10, false}});
}

// Started at time 0, the pass runs at 0, 0.2, 0.4 ...: a unit's view appears and fades only then.
TEST_F(FogOfWarTest, UnitViewFollowsTheUnitAtEveryPassAndIsNotRemembered)
{
    Data& scout = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10.0f, 0.0f, 10.0f));
    Run(0.15f);
    EXPECT_TRUE(Fogged(10, 10));
    Run(0.05f);
    EXPECT_FALSE(Fogged(10, 10));

    scout.SetPosition(Vector3(30.0f, 0.0f, 30.0f));
    Run(0.15f);
    EXPECT_FALSE(Fogged(10, 10));
    EXPECT_TRUE(Fogged(30, 30));
    Run(0.05f);
    EXPECT_TRUE(Fogged(10, 10));
    EXPECT_FALSE(Fogged(30, 30));

    engine::GameObject::DestroyImmediate(scout.gameObject()); // a gone unit sees nothing
    Run(0.2f);
    EXPECT_TRUE(Fogged(30, 30));
}

TEST_F(FogOfWarTest, ComputerSideNeitherRevealsNorIsFogged)
{
    Building(battle.computer, SmallBattle::hall, Vector3(10.0f, 0.0f, 10.0f));
    battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(30.0f, 0.0f, 30.0f));
    Run(0.4f);
    ExpectCells({{10, 10, false}, {30, 30, false}});
    EXPECT_EQ(fog.visibilityInfo[10 * 40 + 10], 0);
}
}
