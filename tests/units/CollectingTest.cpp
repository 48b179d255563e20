#include "ai/AI.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Map.h"
#include "magic/AbilitiesMethod.h"
#include "support/EconomyBattle.h"
#include "units/Collecting.h"
#include "units/Fabrication.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr float lethal = -100000.0f;
const Vector3 hallPlace(10, 0, 10);

bool Listed(const std::vector<engine::Ref<GoldMine>>& mines, const GoldMine& mine)
{
    return std::any_of(mines.begin(), mines.end(), [&mine](const engine::Ref<GoldMine>& entry) { return entry.Get() == &mine; });
}

bool Queued(const Map& map, const Data& building)
{
    return std::any_of(map.collectingQueue.begin(), map.collectingQueue.end(), [&building](const engine::Ref<Data>& entry) { return entry == &building; });
}

bool Blocked(const Grid& grid, Vector2 mine)
{
    return grid.GridCheckSize(Vector3(mine.x, 0, mine.y), 2);
}
}

// A draw every 3 s of min(level, stock) units; the mine that runs dry leaves the map, frees
// its cells, and the building moves on to the next mine within reach or waits.
TEST(CollectingTest, MineIsDrawnEveryThreeSecondsUntilDryThenTheNextMineOrTheQueue)
{
    struct Case
    {
        int level;
        std::vector<int> goldAfterEachDraw; // the first mine holds 3 units
        bool nextMine;                      // a second free mine lies within 6
    };
    const Case cases[] = {
        {1, {245, 250, 255}, true},
        {2, {250, 255}, true},
        {1, {245, 250, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EconomyBattle economy;
        Contender& user = economy.battle.user;
        const Vector2 nearPlace(10, 13), farPlace(14, 10);
        GoldMine& near = economy.AddGoldMine(nearPlace, 3);
        const engine::Ref<GoldMine> nearMine(near);
        GoldMine* far = c.nextMine ? &economy.AddGoldMine(farPlace, 10) : nullptr;
        Data& hall = economy.MakeBuilding(user, SmallBattle::hall, hallPlace);
        hall.collecting->level = c.level;
        ASSERT_EQ(hall.collecting->resource, &near);
        EXPECT_TRUE(near.occupied);

        economy.battle.Run(2.9f);
        EXPECT_EQ(user.resources.gold, 240);
        for (int gold : c.goldAfterEachDraw) {
            economy.battle.Run(0.1f);
            EXPECT_EQ(user.resources.gold, gold);
            economy.battle.Run(2.9f);
            EXPECT_EQ(user.resources.gold, gold);
        }
        EXPECT_FALSE(nearMine); // gone from the scene once dry
        EXPECT_FALSE(Listed(economy.map.goldMine, near));
        EXPECT_FALSE(Blocked(economy.battle.grid, nearPlace));
        if (far) {
            EXPECT_EQ(hall.collecting->resource, far);
            EXPECT_TRUE(far->occupied);
            EXPECT_TRUE(Blocked(economy.battle.grid, farPlace));
            economy.battle.Run(0.1f); // three seconds after the move
            EXPECT_EQ(user.resources.gold, c.goldAfterEachDraw.back() + 5 * c.level);
        } else {
            EXPECT_FALSE(hall.collecting->HaveResource());
            EXPECT_TRUE(Queued(economy.map, hall));
            economy.battle.Run(6.0f);
            EXPECT_EQ(user.resources.gold, c.goldAfterEachDraw.back());
        }
    }
}

// The computer's bookkeeping counts a building's extraction at one level more per
// amelioration, while the amount drawn is the gathering level that the research raises.
TEST(CollectingTest, ComputerBookkeepingFollowsBindingResearchAndEnd)
{
    EconomyBattle economy;
    Contender& computer = economy.battle.computer;
    AI_Economy& planner = *computer.ai->economy;
    economy.AddGoldMine(Vector2(10, 13), 2);
    Data& hall = economy.MakeBuilding(computer, SmallBattle::hall, hallPlace);
    EXPECT_EQ(planner.goldExtraction, 1);
    hall.fabrication->ameliorationAmount = 1; // as when the research was queued
    ASSERT_TRUE(computer.abilitiesMethod->Call("GoldExtraction", &hall));
    EXPECT_EQ(hall.collecting->level, 2);
    EXPECT_EQ(planner.goldExtraction, 2);
    Tree& tree = economy.AddTree(Vector2(30, 30), 1);
    Data& mill = economy.MakeBuilding(computer, EconomyBattle::mill, Vector3(30, 0, 33));
    EXPECT_EQ(mill.collecting->resource, &tree);
    EXPECT_EQ(planner.woodExtraction, 1);

    economy.battle.Run(3.0f);
    EXPECT_EQ(computer.resources.gold, 250);
    EXPECT_EQ(computer.resources.wood, 55);
    EXPECT_EQ(planner.goldExtraction, 0);
    EXPECT_EQ(planner.woodExtraction, 0);
    EXPECT_FALSE(economy.battle.grid.GridCheck(Vector3(30, 0, 30)));
}

// Binding looks strictly within the reach; a release reaches a waiting building at exactly
// the reach, and of several waiting ones the last in the queue takes it.
TEST(CollectingTest, ReleasedTreeGoesToTheLastWaitingMillWithinReachEvenAtExactlyEight)
{
    EconomyBattle economy;
    Contender& user = economy.battle.user;
    Tree& tree = economy.AddTree(Vector2(20, 30), 10);
    Data& first = economy.MakeBuilding(user, EconomyBattle::mill, Vector3(12, 0, 30)); // exactly 8 away
    EXPECT_FALSE(tree.occupied);
    EXPECT_TRUE(Queued(economy.map, first));
    Data& bound = economy.MakeBuilding(user, EconomyBattle::mill, Vector3(20, 0, 33));
    EXPECT_EQ(bound.collecting->resource, &tree);
    Data& last = economy.MakeBuilding(user, EconomyBattle::mill, Vector3(20, 0, 22)); // exactly 8 away too
    Data& tooFar = economy.MakeBuilding(user, EconomyBattle::mill, Vector3(20, 0, 39));
    ASSERT_EQ(economy.map.collectingQueue.size(), 3u);

    economy.battle.Run(1.0f);
    bound.Health(nullptr, lethal, true);
    EXPECT_EQ(last.collecting->resource, &tree);
    EXPECT_TRUE(tree.occupied);
    EXPECT_TRUE(Queued(economy.map, first));
    EXPECT_TRUE(Queued(economy.map, tooFar));
    EXPECT_FALSE(Queued(economy.map, last));

    economy.battle.Run(2.9f);
    EXPECT_EQ(user.resources.wood, 50);
    economy.battle.Run(0.1f);
    EXPECT_EQ(user.resources.wood, 55);
}

// Both lost in one frame: the waiting mill is gone before the bound one releases the tree, so
// the tree stays free instead of going to a building that no longer draws.
TEST(CollectingTest, WaitingMillLostInTheSameFrameTakesNothing)
{
    EconomyBattle economy;
    Contender& user = economy.battle.user;
    Tree& tree = economy.AddTree(Vector2(20, 30), 10);
    Data& bound = economy.MakeBuilding(user, EconomyBattle::mill, Vector3(20, 0, 33));
    Data& waiting = economy.MakeBuilding(user, EconomyBattle::mill, Vector3(20, 0, 27));
    ASSERT_TRUE(Queued(economy.map, waiting));
    economy.MakeBuilding(user, economy.crypt, Vector3(35, 0, 5)); // the side stays in the match

    waiting.Health(nullptr, lethal, true);
    bound.Health(nullptr, lethal, true);
    EXPECT_FALSE(tree.occupied);
    EXPECT_TRUE(economy.map.collectingQueue.empty());
    Data& later = economy.MakeBuilding(user, EconomyBattle::mill, Vector3(17, 0, 30));
    EXPECT_EQ(later.collecting->resource, &tree);
    economy.battle.Run(3.0f);
    EXPECT_EQ(user.resources.wood, 55);
}

// A draw that empties the resource ends that building's drawing; a destroyed building stops
// drawing at once, and a used-up resource is never released again.
TEST(CollectingTest, LostBuildingNeitherDrawsAgainNorReleasesADryMine)
{
    EconomyBattle economy;
    Contender& user = economy.battle.user;
    GoldMine& mine = economy.AddGoldMine(Vector2(10, 13), 5);
    Data& hall = economy.MakeBuilding(user, SmallBattle::hall, hallPlace);
    Data& waiting = economy.MakeBuilding(user, SmallBattle::hall, Vector3(16, 0, 13));
    ASSERT_TRUE(Queued(economy.map, waiting));
    economy.battle.Run(2.9f);
    hall.Health(nullptr, lethal, true); // still in the scene during the next frame
    EXPECT_EQ(waiting.collecting->resource, &mine);
    economy.battle.Run(0.1f);
    EXPECT_EQ(user.resources.gold, 240); // the new binder draws 3 s after taking over

    mine.value = 1;
    const engine::Ref<GoldMine> dryMine(mine);
    economy.battle.Run(3.0f);
    EXPECT_EQ(user.resources.gold, 245);
    EXPECT_FALSE(dryMine);
    EXPECT_FALSE(waiting.collecting->HaveResource()); // nothing left to release
    waiting.Health(nullptr, lethal, true);
    economy.battle.Run(0.1f);
    EXPECT_FALSE(Listed(economy.map.goldMine, mine));
}
