/*
 * These tests order units at a crypt and follow the three corpse piles it produces them from. Each
 * order takes the front pile off the building's stack and runs on that pile's own production
 * component, so the orders finish side by side. The tests copy references to the piles before
 * ordering, because a used pile leaves the stack, and such a reference turns false once its object
 * is destroyed. Simulated time moves only through the battle's Run, with a footman taking 15
 * seconds and a pile's replacement a minute.
 */
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/General.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "magic/Corpse.h"
#include "magic/FabricationCorpse.h"
#include "magic/FabricationUndead.h"
#include "support/EconomyBattle.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace
{
constexpr float lethal = -100000.0f;

// A finished crypt of the user, selected, and a side rich enough for several orders.
struct Graveyard
{
    // The crypt is built from economy, so economy must stay declared before the references bound
    // to it: members are initialised in declaration order.
    Graveyard() : crypt(economy.MakeBuilding(economy.battle.user, economy.crypt, Vector3(10, 0, 10)))
    {
        user.resources = Price(5000, 1000);
        user.FoodLimit(50);
        EconomyBattle::Select(user, {&crypt});
    }

    // The cast is unchecked, so it holds only while the crypt's fabrication really is a
    // FabricationUndead.
    FabricationUndead& Piles() const { return static_cast<FabricationUndead&>(*crypt.fabrication); }
    void Orders(int count)
    {
        for (int i = 0; i < count; ++i)
            economy.Order(user, footman);
    }

    EconomyBattle economy;
    Contender& user = economy.battle.user;
    Unit& footman = economy.battle.race.unit[SmallBattle::footman]; // 15 s
    Data& crypt;
};

bool CollisionOn(const engine::GameObject& pile)
{
    return pile.GetComponent<Data>()->collider->enabled;
}
}

TEST(UndeadProductionTest, NewBuildingHasThreePilesThatProduceThreeOrdersInParallel)
{
    Graveyard yard;
    FabricationUndead& piles = yard.Piles();
    ASSERT_EQ(piles.stack.size(), 3u);
    EXPECT_EQ(piles.Load(), 0);
    EXPECT_FALSE(piles.VisibleBar());
    // A copy, since the orders below empty the stack itself.
    std::vector<engine::Ref<engine::GameObject>> used = piles.stack;
    for (const auto& pile : used) {
        EXPECT_FALSE(CollisionOn(*pile));
        EXPECT_EQ(pile->GetComponent<Corpse>()->contender, &yard.user);
        EXPECT_LT(glm::distance(pile->position(), Vector3(10, 0, 8)), 0.51f); // behind the crypt
    }

    yard.Orders(3);
    EXPECT_TRUE(piles.stack.empty());
    EXPECT_EQ(piles.Load(), 3);
    EXPECT_FALSE(piles.Availability());
    for (const auto& pile : used) {
        const Data& entity = *pile->GetComponent<Data>();
        // Waiting piles had their collider off; an order turns it on and gives the pile its owner
        // and statistics.
        EXPECT_TRUE(CollisionOn(*pile));
        EXPECT_EQ(entity.contender, &yard.user);
        EXPECT_EQ(entity.statistic, &yard.economy.general.corpseStructure);
        EXPECT_EQ(pile->GetComponent<FabricationCorpse>()->production, &yard.footman);
    }
    yard.Orders(1);
    EXPECT_EQ(yard.economy.battle.ui.lastMessage, "Queue is full");
    // Three footmen at 100 gold leave 4700 of 5000; the refused fourth order costs nothing.
    EXPECT_EQ(yard.user.resources.gold, 4700);

    // Positions are saved now because the piles are gone once their units appear.
    std::vector<Vector3> places;
    for (const auto& pile : used)
        places.push_back(pile->position());
    yard.economy.battle.Run(15.0f);
    ASSERT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 3);
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_FALSE(used[i]);
        EXPECT_EQ(yard.user.armyUnit[i]->Position(), places[i]); // stood up where its pile lay
    }
}

TEST(UndeadProductionTest, UsedPilesComeBackOnePerMinute)
{
    Graveyard yard;
    FabricationUndead& piles = yard.Piles();
    EXPECT_FALSE(piles.supply);
    yard.Orders(3);
    EXPECT_TRUE(piles.supply);
    struct Moment
    {
        float seconds; // since the orders
        std::size_t piles;
        bool supply;
    };
    // After the third pile returns at 180 s, supply stays set for one more minute and drops only
    // at 240 s.
    const Moment timeline[] = {{59.9f, 0, true}, {60.0f, 1, true}, {120.0f, 2, true}, {180.0f, 3, true}, {239.9f, 3, true}, {240.0f, 3, false}};
    float now = 0.0f;
    for (const Moment& moment : timeline) {
        // Run takes a span, not a moment: the second step is 60.0 - 59.9 = 0.1 s.
        yard.economy.battle.Run(moment.seconds - now);
        now = moment.seconds;
        SCOPED_TRACE(moment.seconds);
        EXPECT_EQ(piles.stack.size(), moment.piles);
        EXPECT_EQ(piles.supply, moment.supply);
    }
    // An order after supply has stopped must start it again.
    yard.Orders(1);
    EXPECT_TRUE(piles.supply);
    EXPECT_EQ(piles.stack.size(), 2u);
}

TEST(UndeadProductionTest, LostBuildingTakesItsWaitingPilesWhileUsedOnesFinish)
{
    Graveyard yard;
    yard.economy.MakeBuilding(yard.user, SmallBattle::hall, Vector3(30, 0, 30)); // the side stays in the match
    std::vector<engine::Ref<engine::GameObject>> piles = yard.Piles().stack;
    yard.Orders(1);
    yard.crypt.Health(nullptr, lethal, true);
    yard.economy.battle.Run(0.1f);
    EXPECT_TRUE(piles[0]);
    EXPECT_FALSE(piles[1]);
    EXPECT_FALSE(piles[2]);
    // 0.1 + 14.9 makes the full 15 s, so the used pile delivers its footman although the crypt is
    // gone.
    yard.economy.battle.Run(14.9f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 1);
    EXPECT_FALSE(piles[0]);
}

TEST(UndeadProductionTest, CancelledOrderIsRefundedAndUsesUpItsPile)
{
    Graveyard yard;
    engine::Ref<engine::GameObject> pile = yard.Piles().stack.front();
    yard.Orders(1);
    EXPECT_EQ(yard.user.resources.gold, 4900);
    pile->GetComponent<FabricationCorpse>()->ProductionCancel(0);
    EXPECT_EQ(yard.user.resources.gold, 5000);
    EXPECT_EQ(yard.user.resources.food, 0);
    // The money returns at once but the pile does not: two of three remain.
    EXPECT_EQ(yard.Piles().stack.size(), 2u);
    yard.economy.battle.Run(15.0f);
    EXPECT_FALSE(pile);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 0);
}

TEST(UndeadProductionTest, PileKilledWhileProducingRefundsItsOrderAndItsFood)
{
    Graveyard yard;
    engine::Ref<engine::GameObject> pile = yard.Piles().stack.front();
    yard.Orders(2);
    ASSERT_EQ(yard.user.resources.gold, 4800);
    ASSERT_EQ(yard.user.resources.food, 4);
    pile->GetComponent<Data>()->Health(nullptr, lethal, true);
    // Two orders took 200 gold and 4 food; losing one pile gives back 100 and 2.
    EXPECT_EQ(yard.user.resources.gold, 4900);
    EXPECT_EQ(yard.user.resources.wood, 1000);
    EXPECT_EQ(yard.user.resources.food, 2);
    yard.economy.battle.Run(15.0f);
    EXPECT_EQ(EconomyBattle::CountOf(yard.user, yard.footman), 1); // only the other pile's
    EXPECT_EQ(yard.user.resources.food, 2);
    // Only 15 s have passed, short of the minute a replacement takes, so the stack is still 3 - 2
    // = 1.
    EXPECT_EQ(yard.Piles().stack.size(), 1u); // the killed pile does not come back early
}
