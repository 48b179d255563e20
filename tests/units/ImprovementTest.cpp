/*
 * Tests researches, ameliorations and building modernisations by ordering them in a small
 * simulated battle and running its clock. Orders go to the selected building, wait in its
 * Fabrication queue and take effect when their time is up or vanish when cancelled. Research is
 * tracked for the whole contender, ameliorations for one building, and a modernisation swaps the
 * building for a new object. References to the old building must therefore not be used once it has
 * completed.
 */
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Upgrade.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EconomyBattle.h"
#include "units/Collecting.h"
#include "units/Fabrication.h"
#include "units/GoldMine.h"
#include "units/Grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float lethal = -100000.0f;
const Vector3 hallPlace(10, 0, 10);

// Two halls of the user, the first bound to a gold mine, the second too far from it.
struct Town
{
    // The members are initialised in the order they are declared, not as listed here. The economy
    // has to come first, because the other members all refer into it.
    Town()
        : mine(economy.AddGoldMine(Vector2(10, 13), 100)),
          hall(economy.MakeBuilding(economy.battle.user, SmallBattle::hall, hallPlace)),
          other(economy.MakeBuilding(economy.battle.user, SmallBattle::hall, Vector3(25, 0, 10)))
    {
        user.resources = Price(5000, 1000);
        user.FoodLimit(50);
        // Order names no building; it works on the selection. Without this line the tests' orders
        // would have no hall to go to.
        EconomyBattle::Select(user, {&hall});
    }

    EconomyBattle economy;
    Contender& user = economy.battle.user;
    GoldMine& mine;
    Data& hall;
    Data& other;
};
}

TEST(ImprovementTest, ResearchIsRefusedEverywhereWhileQueuedAndForeverOnceDone)
{
    Town town;
    Improvement& armor = town.economy.armorLv1; // 20 s
    Improvement& next = town.economy.armorLv2;  // requires "Armor Lv1"
    EXPECT_TRUE(armor.Check(town.hall));
    EXPECT_FALSE(next.Check(town.hall));
    town.economy.Order(town.user, armor);
    EXPECT_FALSE(armor.Check(town.hall));
    // The second hall refuses too, although its own queue is empty: queued research is looked up
    // on the contender, not on the building.
    EXPECT_FALSE(armor.Check(town.other));
    town.hall.fabrication->ProductionCancel(0);
    EXPECT_TRUE(armor.Check(town.other));
    EXPECT_TRUE(town.user.uncomplited.empty());

    town.economy.Order(town.user, armor);
    town.economy.battle.Run(20.0f);
    EXPECT_TRUE(town.user.uncomplited.empty());
    EXPECT_EQ(SmallBattle::Count(town.user.complited, "Armor Lv1"), 1);
    EXPECT_FALSE(armor.Check(town.hall));
    EXPECT_FALSE(armor.Check(town.other));
    EXPECT_TRUE(next.Check(town.other));
    for (const Upgrade& upgrade : town.user.upgrade)
        EXPECT_EQ(upgrade.armor, 12);
    // The finished research raises the armor of its owner's upgrades only; the opponent's stay at
    // 0.
    for (const Upgrade& upgrade : town.economy.battle.computer.upgrade)
        EXPECT_EQ(upgrade.armor, 0);
}

TEST(ImprovementTest, ResearchQueuedOnALostBuildingBecomesAvailableAgain)
{
    Town town;
    town.economy.Order(town.user, town.economy.armorLv1);
    // The queue is lost with the hall and must release the research. The check uses the other
    // hall, as this one is gone.
    town.hall.Health(nullptr, lethal, true);
    EXPECT_TRUE(town.economy.armorLv1.Check(town.other));
}

// Slots are taken when queued and given back when cancelled, not when done.
TEST(ImprovementTest, AmeliorationsCountQueuedOnesAgainstTheLimitAndRaiseTheGatheringLevel)
{
    Town town;
    Amelioration& extraction = town.economy.goldExtraction; // limit 2, 25 s
    Fabrication& queue = *town.hall.fabrication;
    town.economy.Order(town.user, extraction);
    town.economy.Order(town.user, extraction);
    EXPECT_EQ(queue.ameliorationAmount, 2);
    EXPECT_FALSE(extraction.Check(town.hall));
    // The limit of 2 applies to each building, so a full first hall does not stop the second.
    EXPECT_TRUE(extraction.Check(town.other));
    queue.ProductionCancel(1);
    EXPECT_TRUE(extraction.Check(town.hall));

    town.economy.battle.Run(25.0f);
    // One was cancelled and one finished, yet the count is 1: a finished amelioration keeps its
    // slot.
    EXPECT_EQ(queue.ameliorationAmount, 1);
    EXPECT_EQ(town.hall.collecting->level, 2);
    const int gold = town.user.resources.gold;
    town.economy.battle.Run(3.0f);
    // One gathering interval of 3 s pays 10 at level 2.
    EXPECT_EQ(town.user.resources.gold, gold + 10);
}

// The keep replaces the hall where it stands and carries on with what the hall had.
TEST(ImprovementTest, ModernisedBuildingKeepsQueueAmeliorationsGatheringAndDamage)
{
    Town town;
    EconomyBattle& economy = town.economy;
    town.hall.collecting->level = 2;
    town.hall.fabrication->ameliorationAmount = 1;
    town.hall.Health(nullptr, -100.0f, true);
    const Building& hallType = *town.hall.GetBuilding(); // the hall itself is replaced
    Unit& footman = economy.battle.race.unit[SmallBattle::footman];
    Unit& archer = economy.battle.race.unit[SmallBattle::archer];
    economy.Order(town.user, economy.keep); // 40 s
    EXPECT_TRUE(Info::IsBuildingProducing(town.hall));
    EXPECT_FALSE(economy.keep.Check(town.hall)); // once per building
    economy.Order(town.user, footman);
    economy.Order(town.user, archer);
    // Read after all three orders have been paid, so that from here on only gathering changes the
    // gold.
    const int gold = town.user.resources.gold;

    economy.battle.Run(39.9f);
    // At 10 gold every 3 s, 39.9 s hold 13 full intervals.
    EXPECT_EQ(town.user.resources.gold, gold + 13 * 10); // the hall works on meanwhile
    economy.battle.Run(0.1f);
    // The moment the keep is done is also when the footman must start, with no time lost or
    // credited from the wait.
    const float finished = engine::Time::time();
    ASSERT_EQ(EconomyBattle::CountOf(town.user, economy.keep), 1);
    EXPECT_EQ(EconomyBattle::CountOf(town.user, hallType), 1); // the other hall
    // The new building is appended to the list, so it is the last entry. The count asserted above
    // makes sure there is one.
    Data& keep = *town.user.armyBuilding.back();
    EXPECT_EQ(keep.Position(), hallPlace);
    EXPECT_FALSE(Info::IsBuildingProducing(keep));
    Fabrication& queue = *keep.fabrication;
    EXPECT_EQ(queue.queue, (std::vector<IProduction*>{&footman, &archer}));
    EXPECT_EQ(queue.production, &footman);
    EXPECT_FLOAT_EQ(queue.productionStart, finished);
    EXPECT_EQ(queue.ameliorationAmount, 1);
    EXPECT_EQ(keep.collecting->level, 2);
    EXPECT_EQ(keep.collecting->resource, &town.mine);
    EXPECT_FLOAT_EQ(keep.health, 1400.0f);
    // Removing the hall must not free the cells the keep now stands on.
    EXPECT_TRUE(economy.battle.grid.GridCheckSize(hallPlace, 3));
    EXPECT_EQ(SmallBattle::Count(town.user.complited, "Keep"), 1);
    EXPECT_EQ(SmallBattle::Count(town.user.complited, "Hall"), 1);
    EXPECT_EQ(town.user.foodAll, 15 + 25 + 50);

    economy.battle.Run(15.0f);
    EXPECT_EQ(EconomyBattle::CountOf(town.user, footman), 1);
    // Looking up the name finds the second hall, so the replaced object has left the scene.
    EXPECT_EQ(economy.battle.scene.Find("Hall")->GetComponent<Data>(), &town.other);
}

TEST(ImprovementTest, CancelledModernisationTakesItsFieldAndNothingElse)
{
    Town town;
    const Price before = town.user.resources;
    town.economy.Order(town.user, town.economy.keep);
    town.hall.fabrication->ProductionCancel(0);
    EXPECT_FALSE(Info::IsBuildingProducing(town.hall));
    EXPECT_EQ(town.user.resources.gold, before.gold);
    EXPECT_EQ(town.user.resources.wood, before.wood);
    // Runs for the full 40 s the keep would have taken, to show that nothing of the cancelled
    // order still completes.
    town.economy.battle.Run(40.0f);
    EXPECT_EQ(EconomyBattle::CountOf(town.user, town.economy.keep), 0);
    EXPECT_FALSE(town.hall.destruction);
}

// Two different modernisations in one queue: cancelling the waiting one leaves the field of
// the one in progress, which completes; the other one then runs on the new building.
TEST(ImprovementTest, CancellingAWaitingModernisationLeavesTheRunningOneAlone)
{
    Town town;
    EconomyBattle& economy = town.economy;
    economy.Order(town.user, economy.keep);
    economy.Order(town.user, economy.crypt);
    town.hall.fabrication->ProductionCancel(1);
    EXPECT_TRUE(Info::IsBuildingProducing(town.hall));
    economy.battle.Run(40.0f);
    ASSERT_EQ(EconomyBattle::CountOf(town.user, economy.keep), 1);
    Data& keep = *town.user.armyBuilding.back();
    // The cancelled crypt must not be carried over into the new building's queue.
    EXPECT_TRUE(keep.fabrication->queue.empty());

    // The hall selected by Town no longer exists after the swap, so the keep has to be selected
    // before it can take orders.
    EconomyBattle::Select(town.user, {&keep});
    economy.Order(town.user, economy.crypt);
    EXPECT_TRUE(Info::IsBuildingProducing(keep));
    economy.battle.Run(30.0f);
    EXPECT_EQ(EconomyBattle::CountOf(town.user, economy.crypt), 1);
    EXPECT_EQ(EconomyBattle::CountOf(town.user, economy.keep), 0);
}
