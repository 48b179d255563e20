#include "ai/AI_Economy.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/Race.h"
#include "support/AIBattle.h"
#include "units/Fabrication.h"
#include "units/GoldMine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int normal = 1;
constexpr int aggressive = 2;
constexpr float plenty = 100000.0f;

template <class R>
R& Named(std::vector<R>& records, const std::string& name)
{
    return *std::find_if(records.begin(), records.end(), [&name](const R& record) { return record.Name == name; });
}

IProduction* Entry(IProduction& production)
{
    return &production;
}

// Side 0 plays Humans with its think routine held and its programme and schedules emptied, so
// that a test decides what the planner faces.
class AI_EconomyTest : public testing::Test
{
protected:
    explicit AI_EconomyTest(int profile = normal) : battle({.race0 = "Humans", .ai0 = profile}), side(battle.Side(0)), economy(battle.Economy(0))
    {
        battle.HoldThinking(0);
        economy.productionTree.clear();
        economy.productionTreeChecked.clear();
        economy.goldExtractionTarget = 0;
        economy.woodExtractionTarget = 0;
        economy.foodLimitTarget = 0;
        for (std::vector<int>* schedule : {&economy.armyLimitTime, &economy.armyLimitTarget, &economy.goldExtractionTimeList, &economy.goldExtractionTargetList,
                                           &economy.woodExtractionTimeList, &economy.woodExtractionTargetList})
            schedule->clear();
        // The first think step has already run: take back what it queued.
        for (const auto& building : side.armyBuilding)
            while (building->fabrication && !building->fabrication->queue.empty())
                building->fabrication->ProductionCancel(0);
        side.resources = Price(static_cast<int>(plenty), static_cast<int>(plenty));
    }

    Building& BuildingNamed(const std::string& name) { return Named(side.race->building, name); }
    Unit& UnitNamed(const std::string& name) { return Named(side.race->unit, name); }

    // A finished building of the side at `position`.
    Data& Stand(Building& building, Vector3 position)
    {
        building.Create(side, position);
        return *side.armyBuilding.back();
    }

    bool Producing(const Building& building) const { return economy.IsBuildingIsBuilding(building); }

    AIBattle battle;
    Contender& side;
    AI_Economy& economy;
};

class AI_EconomyAggressiveTest : public AI_EconomyTest
{
protected:
    AI_EconomyAggressiveTest() : AI_EconomyTest(aggressive) {}
};
}

TEST_F(AI_EconomyTest, BelowTheArmyTargetTheFoodBuildingComesBeforeGoldAndWood)
{
    economy.foodLimitTarget = 40;
    economy.foodLimitFuture = side.foodLimit;
    economy.goldExtractionTarget = 12;
    economy.woodExtractionTarget = 4;
    ASSERT_LT(economy.goldExtraction, 12);
    ASSERT_LT(economy.woodExtraction, 4);
    EXPECT_EQ(economy.ProductionDecision(), Entry(BuildingNamed("Granary")));

    const int future = economy.foodLimitFuture;
    economy.ThinkingProcess();
    EXPECT_TRUE(Producing(BuildingNamed("Granary")));
    EXPECT_EQ(economy.foodLimitFuture, future + BuildingNamed("Granary").foodProduction);
}

// A unit in the tree is never started: with money it is paid, refunded and passed over; short
// of money it holds up everything behind it.
TEST_F(AI_EconomyTest, AnEntryThatCannotStartIsSkippedAndOneTooDearBlocksTheRest)
{
    economy.ProductionTreeAdd(UnitNamed("Swordsman"));
    economy.ProductionTreeAdd(BuildingNamed("Barracks"));
    const int progress = economy.productionTreeId;
    economy.ThinkingProcess();
    EXPECT_TRUE(Producing(BuildingNamed("Barracks")));
    EXPECT_EQ(economy.productionTree, std::vector<IProduction*>{Entry(UnitNamed("Swordsman"))});
    EXPECT_EQ(economy.productionTreeId, progress + 1);
    EXPECT_EQ(side.resources.gold, static_cast<int>(plenty) - BuildingNamed("Barracks").buildingInfo.gold);

    economy.ProductionTreeAdd(BuildingNamed("Granary"));
    side.resources = Price(UnitNamed("Swordsman").buildingInfo.gold - 1, static_cast<int>(plenty));
    economy.ThinkingProcess();
    EXPECT_FALSE(Producing(BuildingNamed("Granary")));
    EXPECT_EQ(economy.productionTree.size(), 2u);
}

TEST_F(AI_EconomyTest, AnUpgradeWithoutItsBaseBuildingBuildsTheBaseFirstThenQueuesTheUpgradeThere)
{
    Building& tower = BuildingNamed("Tower");
    Building& guardTower = BuildingNamed("Guard Tower");
    ASSERT_TRUE(tower.modernization);
    economy.ProductionTreeAdd(tower);
    const int progress = economy.productionTreeId;

    economy.ThinkingProcess();
    EXPECT_TRUE(Producing(guardTower));
    EXPECT_EQ(economy.productionTree, std::vector<IProduction*>{Entry(tower)});
    EXPECT_EQ(economy.productionTreeChecked, std::vector<bool>{true});

    battle.Run(guardTower.buildingInfo.time + 1.0f);
    ASSERT_EQ(economy.FinishedBuildings(guardTower).size(), 1u);
    Data& base = *economy.FinishedBuildings(guardTower).front();
    side.complited.push_back("Blacksmith"); // the upgrade's requirement
    economy.ThinkingProcess();
    EXPECT_TRUE(economy.productionTree.empty());
    ASSERT_TRUE(base.fabrication);
    EXPECT_EQ(base.fabrication->queue, std::vector<IProduction*>{Entry(tower)});
    EXPECT_EQ(economy.productionTreeId, progress + 2);
}

// The queue goes back in front in reverse order, behind the building itself, and the progress
// drops by all three.
TEST_F(AI_EconomyTest, ALostProductionBuildingPutsItselfAndItsQueueBackInTheTree)
{
    Building& barracks = BuildingNamed("Barracks");
    Data& building = Stand(barracks, Vector3(12.0f, 0.0f, 22.0f));
    building.fabrication->ProductionNew(UnitNamed("Swordsman"));
    building.fabrication->ProductionNew(UnitNamed("Archer"));
    economy.ProductionTreeAdd(BuildingNamed("Blacksmith"));
    const int progress = economy.productionTreeId;

    building.Health(nullptr, -plenty, true);
    EXPECT_EQ(economy.productionTree,
              (std::vector<IProduction*>{Entry(barracks), Entry(UnitNamed("Archer")), Entry(UnitNamed("Swordsman")), Entry(BuildingNamed("Blacksmith"))}));
    EXPECT_EQ(economy.productionTreeChecked, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(economy.productionTreeId, progress - 3);
    EXPECT_TRUE(economy.FinishedBuildings(barracks).empty());
}

// Sites are cell points; an even footprint stands half a cell off, and its site comes back as
// it was.
TEST_F(AI_EconomyTest, AnEvenSizedBuildingStandsHalfACellOffItsSiteAndGivesTheSiteBackUnchanged)
{
    const auto even = std::find_if(side.race->building.begin(), side.race->building.end(), [](const Building& b) {
        return b.gridSize % 2 == 0 && !b.modernization && b.collecting == 0;
    });
    ASSERT_NE(even, side.race->building.end());
    Map& map = *Info::map;
    const Vector2 site(13.0f, 23.0f);
    map.aiBuilding = {site};

    economy.BuildingProduction(*even);
    ASSERT_EQ(economy.buildingProducing.size(), 1u);
    Data& building = *economy.buildingProducing.front();
    EXPECT_EQ(building.Position(), Vector3(12.5f, 0.0f, 22.5f));
    EXPECT_TRUE(map.aiBuilding.empty());

    building.Health(nullptr, -plenty, true);
    EXPECT_EQ(map.aiBuilding, std::vector<Vector2>{site});
    EXPECT_TRUE(economy.buildingProducing.empty());
}

TEST_F(AI_EconomyTest, GoldGoesToUpgradesWhileTheyFitThenToANewMainBuildingAtTheNearestFreeMine)
{
    ASSERT_EQ(economy.goldBuilding.size(), 1u);
    Data& hall = *economy.goldBuilding.front();
    economy.goldExtraction = 1;
    EXPECT_EQ(economy.GoldExtractionDecision(), Entry(*economy.goldExtractionProduction));

    hall.fabrication->ProductionNew(*economy.goldExtractionProduction);
    EXPECT_EQ(economy.GoldExtractionDecision(), nullptr); // no gold building has an empty queue

    economy.goldExtraction = 1 + economy.goldExtractionProduction->limit;
    EXPECT_EQ(economy.GoldExtractionDecision(), Entry(*economy.mainBuilding));
    ASSERT_TRUE(economy.goldMineDream);
    EXPECT_EQ(economy.goldMineDream.Get(), Info::map->GoldMineFind(side.positionStart));
    EXPECT_FALSE(economy.goldMineDream->occupied);

    economy.BuildingProduction(*economy.mainBuilding);
    EXPECT_TRUE(economy.IsMainBuildingIsBuilding());
    EXPECT_EQ(economy.GoldExtractionDecision(), nullptr);
}

// An upgrade in place takes the old building's food out of the future limit; the new one's
// supply must come back in, or the planner builds food it does not need.
TEST_F(AI_EconomyTest, AnUpgradeInPlaceKeepsTheFutureFoodLimitTrue)
{
    Building& fortress = BuildingNamed("Fortress");
    side.complited.push_back("Barracks"); // the upgrade's requirement
    economy.ProductionTreeAdd(fortress);
    economy.foodLimitFuture = side.foodLimit;
    economy.ThinkingProcess();
    ASSERT_TRUE(economy.productionTree.empty());

    battle.Run(fortress.buildingInfo.time + 1.0f);
    ASSERT_EQ(economy.FinishedBuildings(fortress).size(), 1u);
    EXPECT_EQ(economy.foodLimitFuture, side.foodLimit);
    EXPECT_EQ(side.foodLimit, fortress.foodProduction);
}

TEST_F(AI_EconomyAggressiveTest, ADrawnUnitIsSavedUpForUnlessItWouldPassTheArmyTarget)
{
    Data& barracks = Stand(BuildingNamed("Barracks"), Vector3(12.0f, 0.0f, 22.0f));
    economy.foodLimitTarget = 30;
    economy.woodExtraction = 1; // the side gathers what it lacks, so the unit is worth saving for
    side.resources = Price(0, 0);
    EXPECT_TRUE(economy.ArmyDecision());
    ASSERT_NE(economy.drawnUnit, nullptr);
    IProduction* drawn = economy.drawnUnit;

    side.resources = Price(static_cast<int>(plenty), static_cast<int>(plenty));
    EXPECT_TRUE(economy.ArmyDecision());
    EXPECT_EQ(economy.drawnUnit, nullptr);
    EXPECT_EQ(barracks.fabrication->queue, std::vector<IProduction*>{drawn});

    side.resources = Price(0, 0);
    side.resources.food = economy.foodLimitTarget - 1; // no unit fits below the target
    EXPECT_FALSE(economy.ArmyDecision());
    EXPECT_EQ(economy.drawnUnit, nullptr);
}

// An unfinished main building gathers from no mine yet; its site still belongs to the mine it
// was put beside, or that mine would run out of sites.
TEST_F(AI_EconomyTest, AMainBuildingLostUnfinishedGivesItsSiteBackToItsMine)
{
    economy.goldMineDream = Info::map->GoldMineFind(side.positionStart);
    ASSERT_TRUE(economy.goldMineDream);
    const std::vector<Vector2>& sites = Info::map->AIGoldMinePoints(*economy.goldMineDream);
    const std::vector<Vector2> before = sites;
    const std::size_t ordinary = Info::map->aiBuilding.size();
    ASSERT_FALSE(before.empty());

    economy.BuildingProduction(*economy.mainBuilding);
    EXPECT_EQ(sites.size(), before.size() - 1);
    economy.buildingProducing.front()->Health(nullptr, -plenty, true);
    EXPECT_EQ(sites.size(), before.size());
    EXPECT_TRUE(std::is_permutation(sites.begin(), sites.end(), before.begin()));
    EXPECT_EQ(Info::map->aiBuilding.size(), ordinary);
}

// Saving up for a unit holds back every other decision, the wood building among them: a side
// that lost its mill while saving for a unit that costs wood must give the unit up and build
// a mill, and may save again once that mill is on its way.
TEST_F(AI_EconomyAggressiveTest, ASideThatLosesItsMillWhileSavingForWoodBuildsAMillFirst)
{
    Building& sawmill = BuildingNamed("Sawmill");
    Stand(BuildingNamed("Barracks"), Vector3(12.0f, 0.0f, 22.0f));
    const Vector2 woodSite = Info::map->aiTree.front();
    Data& mill = Stand(sawmill, Vector3(woodSite.x, 0.0f, woodSite.y) - Vector3(0.5f, 0.0f, 0.5f));
    ASSERT_EQ(economy.woodExtraction, 1);
    economy.foodLimitTarget = 30;
    economy.foodLimitFuture = 80;
    economy.woodExtractionTarget = 1;
    side.resources = Price(static_cast<int>(plenty), 0);

    economy.ThinkingProcess();
    ASSERT_NE(economy.drawnUnit, nullptr);
    ASSERT_GT(economy.drawnUnit->GetBuildingInfo().wood, 0);
    economy.ThinkingProcess();
    EXPECT_NE(economy.drawnUnit, nullptr) << "a side that gathers wood saves up for it";

    mill.Health(nullptr, -plenty, true);
    ASSERT_EQ(economy.woodExtraction, 0);
    economy.ThinkingProcess();
    EXPECT_EQ(economy.drawnUnit, nullptr);
    EXPECT_TRUE(Producing(sawmill));

    economy.ThinkingProcess();
    EXPECT_NE(economy.drawnUnit, nullptr) << "the mill under construction will pay for it";
}
