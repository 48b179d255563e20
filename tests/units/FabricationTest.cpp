/*
 * Exercises a building's production queue from order to trained unit or refund. Orders go through
 * the economy helper to the side's selected buildings and are paid for at once, food included; the
 * queue trains its first item while the rest wait. Running the battle moves time forward, and the
 * tests compare gold, wood and food with sums worked out from the prices. ProductionNew puts an
 * item in a queue without charging for it, which serves to fill queues by hand.
 */
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Hero.h"
#include "core/IProduction.h"
#include "engine/Time.h"
#include "support/EconomyBattle.h"
#include "units/Fabrication.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace
{
constexpr float lethal = -100000.0f;

// Gold and wood are what the side has left, but food is what it has in use, so an order lowers the
// first two and raises the third.
struct Stock
{
    int gold;
    int wood;
    int food;
};

void ExpectStock(const Contender& side, Stock stock)
{
    EXPECT_EQ(side.resources.gold, stock.gold);
    EXPECT_EQ(side.resources.wood, stock.wood);
    EXPECT_EQ(side.resources.food, stock.food);
}

// A user side rich enough for long queues, with one producing hall selected.
struct Yard
{
    // Members are initialised in the order they are declared, whatever this list says: economy
    // must stay first, since the references below and MakeBuilding use it.
    Yard() : hall(economy.MakeBuilding(economy.battle.user, SmallBattle::hall, Vector3(10, 0, 10)))
    {
        user.resources = Price(5000, 1000);
        user.FoodLimit(50);
        EconomyBattle::Select(user, {&hall});
    }

    EconomyBattle economy;
    Contender& user = economy.battle.user;
    Unit& footman = economy.battle.race.unit[SmallBattle::footman]; // 100 gold, food 2, 15 s
    Unit& archer = economy.battle.race.unit[SmallBattle::archer];   // 70 gold, 20 wood, food 1, 15 s
    Data& hall;
};
}

TEST(FabricationTest, IdleQueueStartsAtOnceAndLaterOrdersWaitTheirTurn)
{
    Yard yard;
    Fabrication& queue = *yard.hall.fabrication;
    yard.economy.Order(yard.user, yard.footman);
    const float start = engine::Time::time();
    EXPECT_TRUE(queue.loop);
    EXPECT_EQ(queue.production, &yard.footman);
    EXPECT_FLOAT_EQ(queue.productionStart, start);
    ExpectStock(yard.user, {4900, 1000, 2});

    // Ordering 5 s into the footman's training must not move its start: at 14.9 s it is still
    // missing, at 15 s it is there, and the archer's own 15 s begin then.
    yard.economy.battle.Run(5.0f);
    yard.economy.Order(yard.user, yard.archer);
    EXPECT_EQ(queue.production, &yard.footman);
    EXPECT_FLOAT_EQ(queue.productionStart, start);
    EXPECT_EQ(queue.Load(), 2);

    yard.economy.battle.Run(9.9f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 0);
    yard.economy.battle.Run(0.1f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 1);
    EXPECT_EQ(queue.production, &yard.archer);
    EXPECT_EQ(queue.Load(), 1);
    yard.economy.battle.Run(15.0f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.archer), 1);
    EXPECT_FALSE(queue.loop);
    EXPECT_EQ(queue.Load(), 0);
    ExpectStock(yard.user, {4830, 980, 3});

    // A trained unit's food was paid with its order, so its end gives it back.
    const auto trained = std::find_if(yard.user.armyUnit.begin(), yard.user.armyUnit.end(), [&yard](const auto& unit) { return unit->statistic == &yard.footman; });
    ASSERT_NE(trained, yard.user.armyUnit.end());
    (*trained)->DestructionImmediately();
    // Only the footman's food of 2 returns, 3 - 2 = 1; the gold and wood stay spent.
    ExpectStock(yard.user, {4830, 980, 1});
}

TEST(FabricationTest, CancellingAWaitingOrderKeepsTheTimerAndTheRunningOneRestartsTheNext)
{
    Yard yard;
    Fabrication& queue = *yard.hall.fabrication;
    for (Unit* unit : {&yard.footman, &yard.archer, &yard.footman})
        yard.economy.Order(yard.user, *unit);
    // The three orders cost 100 + 70 + 100 gold, 20 wood and 2 + 1 + 2 food. Cancelling place 1,
    // the waiting archer, gives back 70, 20 and 1.
    ExpectStock(yard.user, {4730, 980, 5});

    yard.economy.battle.Run(5.0f);
    queue.ProductionCancel(1);
    ExpectStock(yard.user, {4800, 1000, 4});
    yard.economy.battle.Run(10.0f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 1); // on time: 15 s after the order

    yard.economy.battle.Run(5.0f); // the second footman is 5 s along
    yard.economy.Order(yard.user, yard.archer);
    // Place 0 is the running item. Its 5 s of work are lost and the archer starts from zero, so it
    // needs the full 15 s from here.
    queue.ProductionCancel(0);
    ExpectStock(yard.user, {4830, 980, 3});
    EXPECT_EQ(queue.production, &yard.archer);
    yard.economy.battle.Run(14.9f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.archer), 0);
    yard.economy.battle.Run(0.1f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.archer), 1);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 1);
}

TEST(FabricationTest, OrdersGoToTheLeastLoadedSelectedBuildingUntilAllAreFull)
{
    Yard yard;
    Data& second = yard.economy.MakeBuilding(yard.user, SmallBattle::hall, Vector3(20, 0, 10));
    EconomyBattle::Select(yard.user, {&yard.hall, &second});
    // ProductionNew bypasses the choice of building, which sets loads of 2 and 1 by hand; the next
    // order then evens them at 2.
    for (int i = 0; i < 2; ++i)
        yard.hall.fabrication->ProductionNew(yard.archer);
    second.fabrication->ProductionNew(yard.archer);
    yard.economy.Order(yard.user, yard.archer);
    EXPECT_EQ(second.fabrication->Load(), 2);
    yard.economy.Order(yard.user, yard.archer);
    EXPECT_EQ(yard.hall.fabrication->Load(), 3); // the first of equals

    while (second.fabrication->Load() < yard.user.fabricationMax)
        second.fabrication->ProductionNew(yard.archer);
    while (yard.hall.fabrication->Load() < yard.user.fabricationMax)
        yard.hall.fabrication->ProductionNew(yard.archer);
    const Price before = yard.user.resources;
    yard.economy.Order(yard.user, yard.archer);
    EXPECT_EQ(yard.economy.battle.ui.lastMessage, "Queue is full");
    ExpectStock(yard.user, {before.gold, before.wood, before.food});
}

// The computer queues through its own planner; a payment that finds no queue stands.
TEST(FabricationTest, ComputerWithFullQueuesKeepsThePaymentQuietly)
{
    EconomyBattle economy;
    Contender& computer = economy.battle.computer;
    Data& hall = economy.MakeBuilding(computer, SmallBattle::hall, Vector3(10, 0, 10));
    computer.resources = Price(1000, 1000);
    computer.FoodLimit(20);
    EconomyBattle::Select(computer, {&hall});
    Unit& archer = economy.battle.race.unit[SmallBattle::archer];
    for (int i = 0; i < computer.fabricationMax; ++i)
        economy.Order(computer, archer);
    EXPECT_EQ(hall.fabrication->Load(), 2);
    // The queue holds 2, so this third order finds no place, yet it is paid: 1000 - 3 x 70 = 790
    // gold, 1000 - 3 x 20 = 940 wood and 3 food.
    economy.Order(computer, archer);
    EXPECT_EQ(hall.fabrication->Load(), 2);
    ExpectStock(computer, {790, 940, 3});
}

// The first hero is cheap and quick; whatever happens to the order, the side gets back what
// it paid, not the list price.
TEST(FabricationTest, FirstHeroIsCheapAndQuickAndEveryRefundIsWhatWasPaid)
{
    Yard yard;
    Hero& paladin = yard.economy.battle.race.hero[0]; // list price 500 gold, 200 wood, food 5, 60 s
    Fabrication& queue = *yard.hall.fabrication;
    EXPECT_TRUE(paladin.Check(yard.hall));
    yard.economy.Order(yard.user, paladin);
    // The first hero costs 150 gold and no wood, but its full food of 5. A refund at list price
    // would leave 5350 gold and 1200 wood after the cancel.
    ExpectStock(yard.user, {4850, 1000, 5});
    EXPECT_FALSE(paladin.Check(yard.hall)); // one hero in training at a time
    queue.ProductionCancel(0);
    ExpectStock(yard.user, {5000, 1000, 0});
    EXPECT_TRUE(paladin.Check(yard.hall));

    yard.economy.Order(yard.user, paladin);
    // Training takes 10 s here instead of the listed 60.
    yard.economy.battle.Run(9.9f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, paladin), 0);
    yard.economy.battle.Run(0.1f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, paladin), 1);
    EXPECT_EQ(yard.user.HeroUncomplited, nullptr);
    EXPECT_EQ(yard.user.heroProductionAmount, 0);

    yard.economy.battle.MakeHero(yard.user, Vector3(5, 0, 5)); // a hero record: the list price from now on
    yard.user.resources = Price(5000, 1000);
    yard.user.resources.food = 5;
    while (queue.Load() < yard.user.fabricationMax)
        queue.ProductionNew(yard.archer);
    // This order costs 500 gold and 200 wood and finds no place; giving back the first hero's 150
    // would leave the side short.
    yard.economy.Order(yard.user, paladin);
    EXPECT_EQ(yard.economy.battle.ui.lastMessage, "Queue is full");
    ExpectStock(yard.user, {5000, 1000, 5});
    // The computer has no hero yet, so its price is still the low one.
    EXPECT_EQ(paladin.GetBuildingInfo(yard.economy.battle.computer).gold, 150); // per side
}

TEST(FabricationTest, LostBuildingRefundsAndEndsItsWholeQueue)
{
    Yard yard;
    Hero& paladin = yard.economy.battle.race.hero[0];
    for (IProduction* item : std::vector<IProduction*>{&yard.footman, &paladin, &yard.archer})
        yard.economy.Order(yard.user, *item);
    ExpectStock(yard.user, {4680, 980, 8});
    yard.economy.battle.Run(5.0f);
    yard.hall.Health(nullptr, lethal, true);
    ExpectStock(yard.user, {5000, 1000, 0});
    EXPECT_EQ(yard.user.HeroUncomplited, nullptr);
    EXPECT_EQ(yard.user.heroProductionAmount, 0);
    // The footman had 10 s to go, so 15 more would have brought it out had the queue survived.
    yard.economy.battle.Run(15.0f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 0);
}
