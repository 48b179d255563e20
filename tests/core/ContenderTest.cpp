/*
 * Exercises the rules a Contender, one side of a battle, keeps for its resources, food, finished
 * buildings, heroes, selection and gathering. Each test sets up a SmallBattle with a user and a
 * computer side, both starting with 240 gold and 50 wood, and places what it needs with the Make
 * functions. It then calls the side directly or kills something through Data::Health, and reads
 * the side's fields to see what reached it. Info::gameEnd belongs to no single battle, so it has
 * to be false again before the next one starts.
 */
#include "ai/AI.h"
#include "ai/AI_Economy.h"
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Upgrade.h"
#include "magic/HeroStat.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "support/SmallBattle.h"
#include "units/GoldMine.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using engine::Ref;

namespace
{
// Health takes a change, so damage is negative. The amount is far above any health read here, such
// as the hero's 560, so a single call kills.
constexpr float lethal = -100000.0f;

// Takes gold, wood and food in the same order as the first three arguments of BuildingInfo.
void ExpectResources(const Contender& side, int gold, int wood, int food)
{
    EXPECT_EQ(side.resources.gold, gold);
    EXPECT_EQ(side.resources.wood, wood);
    EXPECT_EQ(side.resources.food, food);
}
}

// The side holds 240 gold and 50 wood and uses 10 of 10 food. The third price exceeds all three
// and must name gold; the fourth exceeds wood and food and must name wood. That fixes the order of
// the checks.
TEST(ContenderTest, RefusedPurchaseNamesTheFirstMissingResourceAndTakesNothing)
{
    struct Case
    {
        BuildingInfo price;
        const char* message;
    };
    const Case cases[] = {
        {BuildingInfo(250, 0, 0, 0.0f), "Not enough gold"},
        {BuildingInfo(100, 60, 0, 0.0f), "Not enough wood"},
        {BuildingInfo(250, 60, 11, 0.0f), "Not enough gold"},
        {BuildingInfo(10, 60, 11, 0.0f), "Not enough wood"},
        {BuildingInfo(10, 10, 1, 0.0f), "Not enough food"},
    };
    for (const Case& c : cases) {
        // A new battle per case, so neither the message nor the resources carry over.
        SmallBattle battle;
        battle.user.FoodLimit(10);
        battle.user.resources.food = 10;
        EXPECT_FALSE(battle.user.PurchaseAvailability(c.price)) << c.message;
        EXPECT_EQ(battle.ui.lastMessage, c.message);
        // Nothing may be taken in part: the second price could be paid in gold, yet the gold stays
        // at 240.
        ExpectResources(battle.user, 240, 50, 10);
    }
}

TEST(ContenderTest, PurchaseUpToTheFoodLimitPassesAndFoodFreePricesIgnoreIt)
{
    SmallBattle battle;
    battle.user.FoodLimit(10);
    battle.user.resources.food = 9;
    // Food counts what is in use, so it grows with a purchase: 9 + 1 reaches the limit of 10
    // exactly, which is allowed.
    EXPECT_TRUE(battle.user.PurchaseAvailability(BuildingInfo(40, 10, 1, 0.0f)));
    ExpectResources(battle.user, 200, 40, 10);
    battle.user.resources.food = 12; // above the limit after a building was lost
    // A price without food skips the limit, even with 12 used of 10. It also spends gold and wood
    // down to exactly 0.
    EXPECT_TRUE(battle.user.PurchaseAvailability(BuildingInfo(200, 40, 0, 0.0f)));
    ExpectResources(battle.user, 0, 0, 12);
    EXPECT_EQ(battle.ui.lastMessage, "");
}

// The price of 250 gold is refused against 240 as for the user, but the message line is the
// player's and must stay empty.
TEST(ContenderTest, ComputerSideIsRefusedWithoutMessage)
{
    SmallBattle battle;
    EXPECT_FALSE(battle.computer.PurchaseAvailability(Price(250, 0)));
    ExpectResources(battle.computer, 240, 50, 0);
    EXPECT_EQ(battle.ui.lastMessage, "");
}

// The hall supplies 15 and each farm 20, so the full sum is 15 + 4 * 20 = 95 while the limit stops
// at 80. The sum has to be kept uncapped: after losing a farm it gives 75, whereas taking 20 from
// the capped 80 would wrongly give 60.
TEST(ContenderTest, FoodSupplyIsCappedAt80)
{
    SmallBattle battle;
    battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(5, 0, 5));
    std::vector<Data*> farms;
    for (int i = 0; i < 4; ++i)
        farms.push_back(&battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(10.0f + 4.0f * static_cast<float>(i), 0, 20)));
    EXPECT_EQ(battle.user.foodAll, 95);
    EXPECT_EQ(battle.user.foodLimit, 80);
    farms[0]->Health(nullptr, lethal, true);
    EXPECT_EQ(battle.user.foodAll, 75);
    EXPECT_EQ(battle.user.foodLimit, 75);
}

// The list holds one entry per finished building, not per kind. Losing a farm must remove a single
// entry, or the side would lose what the remaining farm still provides.
TEST(ContenderTest, CompletedListCountsEveryFinishedBuilding)
{
    SmallBattle battle;
    battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(5, 0, 5));
    Data& first = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(20, 0, 20));
    Data& second = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(25, 0, 20));
    // The last argument leaves this farm unfinished, so three stand but two count.
    battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(30, 0, 20), false);
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Farm"), 2);

    first.Health(nullptr, lethal, true);
    EXPECT_TRUE(battle.user.IsProduced("Farm"));
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Farm"), 1);
    second.Health(nullptr, lethal, true);
    EXPECT_FALSE(battle.user.IsProduced("Farm"));
    EXPECT_TRUE(battle.user.IsProduced("Hall"));
}

TEST(ContenderTest, LosingTheLastBuildingDefeatsTheSideWhateverUnitsItHas)
{
    SmallBattle battle;
    Data& hall = battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(5, 0, 5));
    Data& farm = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(20, 0, 20));
    battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(30, 0, 30));
    // Gives the computer a building, so that only the user's side runs out of them.
    battle.MakeBuilding(battle.computer, SmallBattle::hall, Vector3(30, 0, 5));

    farm.Health(nullptr, lethal, true);
    EXPECT_FALSE(Info::gameEnd);
    EXPECT_FALSE(battle.controller.playerDefeat);
    hall.Health(nullptr, lethal, true);
    EXPECT_TRUE(Info::gameEnd);
    EXPECT_TRUE(battle.controller.playerDefeat);
}

// gameEnd is set whoever loses; playerDefeat tells the two outcomes apart.
TEST(ContenderTest, ComputerLosingItsLastBuildingIsTheUsersVictory)
{
    SmallBattle battle;
    battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(5, 0, 5));
    Data& hall = battle.MakeBuilding(battle.computer, SmallBattle::hall, Vector3(30, 0, 5));
    hall.Health(nullptr, lethal, true);
    EXPECT_TRUE(Info::gameEnd);
    EXPECT_FALSE(battle.controller.playerDefeat);
}

TEST(ContenderTest, FirstHeroIsCheapThenHeroesPayTheCataloguePrice)
{
    SmallBattle battle;
    const Hero& paladin = battle.race.hero[0];
    const IProduction& queued = paladin; // what a production queue sees
    // Asks through the class and through its interface, since both must give the first hero's
    // price; a production queue only knows the interface.
    for (const BuildingInfo& price : {paladin.GetBuildingInfo(battle.user), queued.GetBuildingInfo(battle.user)}) {
        EXPECT_EQ(price.gold, 150);
        EXPECT_EQ(price.wood, 0);
        EXPECT_EQ(price.food, 5);
        EXPECT_FLOAT_EQ(price.time, 10.0f);
    }
    // One hero on the side is enough to bring in the catalogue price: gold goes from 150 to 500,
    // wood from 0 to 200 and time from 10 to 60, while food stays 5.
    battle.MakeHero(battle.user, Vector3(5, 0, 5));
    const BuildingInfo price = queued.GetBuildingInfo(battle.user);
    EXPECT_EQ(price.gold, 500);
    EXPECT_EQ(price.wood, 200);
    EXPECT_EQ(price.food, 5);
    EXPECT_FLOAT_EQ(price.time, 60.0f);
    EXPECT_EQ(queued.GetBuildingInfo(battle.computer).gold, 150); // per side
}

// The distance runs from the hero to the fallen unit, not to the killer, who stands about 35 away
// throughout. Exactly 15 is already too far. Height is ignored: the second victim is 14 away on
// the ground but about 17 in space, and still counts. A death without a killer gives nothing.
TEST(ContenderTest, KillersHeroesWithin15OnTheGroundGainExperience)
{
    SmallBattle battle;
    Data& hero = battle.MakeHero(battle.user, Vector3(10, 0, 10));
    Data& killer = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(35, 0, 35));
    HeroStat& record = battle.user.heroStat.front();
    ASSERT_EQ(record.data, &hero);

    battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(10, 0, 25)).Health(&killer, lethal, true); // exactly 15
    EXPECT_EQ(record.exp, 0);
    battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(10, 10, 24)).Health(&killer, lethal, true); // 14 on the ground
    EXPECT_EQ(record.exp, 120);
    battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(12, 0, 12)).Health(nullptr, lethal, true); // nobody's kill
    EXPECT_EQ(record.exp, 120);
}

TEST(ContenderTest, HeroLevelsUpWithItsSidesBonuses)
{
    SmallBattle battle;
    Data& hero = battle.MakeHero(battle.user, Vector3(10, 0, 10));
    HeroStat& record = battle.user.heroStat.front();
    // The spellcaster must point at the side's own record, not a copy, so that both see the same
    // level.
    EXPECT_EQ(hero.wizard->spellcaster->heroStat, &record);
    // The kill adds 120, making 480; the level costs 400, which leaves the 80 expected below.
    record.exp = 360;
    hero.HealthState(-100.0f);
    battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(12, 0, 10)).Health(&hero, lethal, true);
    EXPECT_EQ(record.level, 2);
    EXPECT_EQ(record.exp, 80);
    EXPECT_EQ(record.spellLevel, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(hero.HealthMax(), 560);
    // The level raises current and maximum health alike, so the hero is still 100 short: 560 - 100
    // = 460.
    EXPECT_FLOAT_EQ(hero.health, 460.0f);
    EXPECT_EQ(hero.Armor(), 3 + 1);
}

TEST(ContenderTest, SelectionTakesOwnUnitsBeforeBuildings)
{
    SmallBattle battle;
    Data& hall = battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(5, 0, 5));
    Data& farm = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(20, 0, 20));
    Data& site = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(25, 0, 20), false);
    Data& footman = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(30, 0, 30));
    Data& stunned = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(31, 0, 30));
    Data& enemy = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(32, 0, 30));
    stunned.Disable();

    // One able unit of the side's own is enough to drop both buildings from the selection; the
    // stunned unit and the enemy are left out as well.
    battle.user.ArmySelection(SmallBattle::Pick({&hall, &farm, &footman, &stunned, &enemy}));
    ASSERT_EQ(battle.user.group.size(), 1u);
    EXPECT_EQ(battle.user.group[0].group.size(), 1u);
    ASSERT_EQ(battle.user.army.size(), 1u);
    EXPECT_EQ(battle.user.army[0], footman.movement);

    // A new selection replaces the old one. Buildings form groups, but the army holds only units,
    // so it ends up empty.
    battle.user.ArmySelection(SmallBattle::Pick({&hall, &site, &farm}));
    EXPECT_EQ(battle.user.group.size(), 2u);
    EXPECT_TRUE(battle.user.army.empty());
}

TEST(ContenderTest, DeadUnitLeavesItsGroupAndTheArmy)
{
    SmallBattle battle;
    Data& footman = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(30, 0, 30));
    Data& archer = battle.MakeUnit(battle.user, SmallBattle::archer, Vector3(31, 0, 30));
    Data& second = battle.MakeUnit(battle.user, SmallBattle::archer, Vector3(32, 0, 30));
    battle.user.ArmySelection(SmallBattle::Pick({&footman, &archer, &second}));
    // Makes the archers the active group; the footman is group 0.
    battle.user.groupId = 1;
    ASSERT_EQ(battle.user.ArmyGroupMembershipData(), &archer);

    // The group survives its first member, so the active index stays and the next archer takes the
    // lead.
    archer.Health(nullptr, lethal, true);
    EXPECT_EQ(battle.user.group.size(), 2u);
    EXPECT_EQ(battle.user.groupId, 1);
    EXPECT_EQ(battle.user.ArmyGroupMembershipData(), &second);
    EXPECT_EQ(battle.user.army.size(), 2u);
    // The archers' group is now empty and is removed. Index 1 would point past the single group
    // left, so it must fall back to 0.
    second.Health(nullptr, lethal, true);
    EXPECT_EQ(battle.user.group.size(), 1u);
    EXPECT_EQ(battle.user.groupId, 0);
    EXPECT_TRUE(battle.user.IsGroupMembershipContainsOne());
    EXPECT_EQ(battle.user.armyUnit.size(), 1u);
}

// The first argument picks gold (1) or wood (2), as with a building's collecting. Gold gets 2 and
// then loses 1, wood gets 1, so both end at 1.
TEST(ContenderTest, ExtractionChangesReachOnlyTheComputersEconomy)
{
    SmallBattle battle;
    battle.computer.ResourceCollectStatusChange(1, 2, 1);
    battle.computer.ResourceCollectStatusChange(2, 1, 1);
    battle.computer.ResourceCollectStatusChange(1, 1, -1);
    const AI_Economy& economy = *battle.computer.ai->economy;
    EXPECT_EQ(economy.goldExtraction, 1);
    EXPECT_EQ(economy.woodExtraction, 1);
}

TEST(ContenderTest, CollectingTakesAtMostTheStockAndSaysWhenItRanDry)
{
    struct Case
    {
        int stock;
        int taken;
        bool left; // the resource still holds something
    };
    // Each case asks for 10. A stock of 11 leaves 1 and returns true; a stock of 10 is emptied and
    // returns false; a stock of 4 yields only 4.
    const Case cases[] = {{10, 10, false}, {11, 10, true}, {4, 4, false}};
    for (const Case& c : cases) {
        SmallBattle battle;
        GoldMine& mine = battle.scene.CreateObject("Mine").AddComponent<GoldMine>();
        mine.value = c.stock;
        EXPECT_EQ(battle.user.ResourcesCollect(mine, 10), c.left) << "stock " << c.stock;
        EXPECT_EQ(mine.value, c.stock - c.taken);
        // The side gains five gold for each unit taken, so a stock of 4 brings 20 and the total
        // becomes 260.
        EXPECT_EQ(battle.user.resources.gold, 240 + 5 * c.taken);
    }
}
