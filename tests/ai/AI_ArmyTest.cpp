#include "ai/AI_Army.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/Info.h"
#include "core/Map.h"
#include "support/AIBattle.h"
#include "engine/GameObject.h"
#include "units/Attack.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int normal = 1;

// Both sides play Normal on Wasteland; side 0's army planner is watched.
class AI_ArmyTest : public testing::Test
{
protected:
    AI_ArmyTest() : battle({.ai0 = normal, .ai1 = normal}), side(battle.Side(0)), army(battle.Army(0))
    {
        army.CancelInvoke();
        army.foodLimit = 0;
    }

    bool AttackRequested() const { return army.IsInvoking("Attack"); }

    // Only the army watch acts, with the threshold reached and side 0's units as the army sent last.
    void SelectEveryUnitWithThePlannersHeld()
    {
        battle.HoldThinking(0);
        battle.HoldThinking(1);
        army.foodTarget = 0;
        army.foodLimit = 6;
        side.ArmySelection(side.armyUnit);
    }

    GoldMine* EnemyMine() const
    {
        for (const auto& mine : Info::map->goldMine)
            if (mine->occupied && mine->contender == &battle.Side(1))
                return mine.Get();
        return nullptr;
    }

    // The free cell beside a mine that an attack on it marches to: side 0 starts at the bottom
    // left, so it looks along the mine's row toward -x, its own side of the mine.
    static Vector3 Beside(const GoldMine& mine)
    {
        const Vector2 point = Info::grid->GridNearPoint(mine.position, -1);
        return Vector3(point.x, 0.0f, point.y);
    }

    AIBattle battle;
    Contender& side;
    AI_Army& army;
};
}

TEST_F(AI_ArmyTest, OnlyTheUnitThatBringsTheCountToTheThresholdRequestsAnAttack)
{
    army.foodTarget = 5;
    ASSERT_TRUE(side.army.empty());
    army.ArmyNumberChanged(2);
    army.ArmyNumberChanged(2);
    EXPECT_FALSE(AttackRequested());
    army.ArmyNumberChanged(2);
    EXPECT_TRUE(AttackRequested());
    EXPECT_EQ(army.foodLimit, 6);
}

// Units of the last attack standing idle hold new ones back; once all of them walk (or are
// gone), the next unit sends everybody again.
TEST_F(AI_ArmyTest, AnIdleUnitOfTheLastAttackHoldsBackTheNext)
{
    army.foodTarget = 0;
    side.ArmySelection(side.armyUnit);
    ASSERT_FALSE(side.army.empty());
    ASSERT_TRUE(side.army.front()->IsFree());
    army.ArmyNumberChanged(2);
    EXPECT_FALSE(AttackRequested());

    army.Attack();
    for (const auto& unit : side.army)
        ASSERT_FALSE(unit->IsFree());
    army.ArmyNumberChanged(2);
    EXPECT_TRUE(AttackRequested());
}

TEST_F(AI_ArmyTest, TheNextAttackPrefersAnotherEnemyMine)
{
    GoldMine* home = EnemyMine();
    ASSERT_NE(home, nullptr); // side 1 holds only the mine at its start
    EXPECT_EQ(army.AttackPosition(), Beside(*home));

    army.Attack();
    EXPECT_EQ(Extends::ToVector3(army.lastAttackPosition), Beside(*home));
    EXPECT_EQ(army.attacksLaunched, 1);
    for (const auto& unit : side.army)
        EXPECT_FALSE(unit->IsFree());

    const auto free = std::find_if(Info::map->goldMine.begin(), Info::map->goldMine.end(), [](const auto& mine) { return !mine->occupied; });
    ASSERT_NE(free, Info::map->goldMine.end());
    GoldMine& other = **free;
    other.occupied = true;
    other.contender = battle.Side(1);
    EXPECT_EQ(army.AttackPosition(), Beside(other));
}

// The origin lies in the trees: marching there would move nobody and leave the side selected
// and idle, holding back every later attack.
TEST_F(AI_ArmyTest, WithoutAnotherEnemyMineTheArmyGoesBackOrToTheNearestEnemyBuilding)
{
    GoldMine& home = *EnemyMine();
    army.lastAttackPosition = Extends::ToVector2(Beside(home));
    EXPECT_EQ(army.AttackPosition(), Beside(home));

    home.occupied = false;
    const Data& hall = *battle.Side(1).armyBuilding.front();
    const Vector2 point = Info::grid->GridNearPoint(Extends::ToVector2(hall.Position()), -1);
    EXPECT_EQ(army.AttackPosition(), Vector3(point.x, 0.0f, point.y));
}

// Units join the side only below its food limit, so an army that won its fight on the way, or
// found nothing at the mine, would otherwise stand for good and the match never end.
TEST_F(AI_ArmyTest, AnArmyStandingIdleWithTheThresholdReachedIsSentOnByTheWatch)
{
    army.foodTarget = 4;
    army.foodLimit = 6;
    army.ArmyWatch();
    EXPECT_EQ(army.attacksLaunched, 0) << "nothing was sent yet: no army to send on";

    side.ArmySelection(side.armyUnit);
    ASSERT_TRUE(army.IsArmyIdle());
    army.foodTarget = 7;
    army.ArmyWatch();
    EXPECT_EQ(army.attacksLaunched, 0) << "below the threshold";

    army.foodTarget = 6;
    army.ArmyWatch();
    EXPECT_EQ(army.attacksLaunched, 1);
    EXPECT_FALSE(army.IsArmyIdle());
    army.ArmyWatch();
    EXPECT_EQ(army.attacksLaunched, 1) << "the army is on its way";

    side.army.front()->MovementEnd();
    army.ArmyWatch();
    EXPECT_EQ(army.attacksLaunched, 1) << "one unit standing is not an attack that is over";

    for (const auto& unit : side.army)
        unit->MovementEnd();
    battle.Run(AI_Army::watchPeriod + 0.1);
    EXPECT_EQ(army.attacksLaunched, 2) << "the watch looks every few seconds of game time";
}

// Walled in by its own buildings, the army finds no way to any target: it is ordered again
// only half a minute later, however often the watch looks, and goes once the way is open.
TEST_F(AI_ArmyTest, AnArmyWithNoWayOutIsOrderedAgainOnlyEveryHalfMinute)
{
    battle.HoldThinking(0);
    battle.HoldThinking(1);
    army.foodTarget = 0;
    army.foodLimit = 6;
    std::vector<Vector3> pens;
    for (const auto& unit : side.armyUnit)
        pens.push_back(unit->Position());
    const auto wall = [&pens](bool result) {
        for (const Vector3 pen : pens)
            Info::grid->GridSet(pen, 5, result); // its cell and every neighbour, however it rounds
    };
    wall(true);
    army.Attack();
    ASSERT_EQ(army.attacksLaunched, 1);
    ASSERT_TRUE(army.IsArmyIdle()) << "nobody moved";
    for (float waited = 0.0f; waited < AI_Army::unreachableRetry - 1.0f; waited += AI_Army::watchPeriod) {
        army.ArmyWatch();
        army.ArmyNumberChanged(0);
        battle.Run(AI_Army::watchPeriod);
    }
    EXPECT_EQ(army.attacksLaunched, 1);

    wall(false);
    battle.Run(2.0);
    army.ArmyWatch();
    EXPECT_EQ(army.attacksLaunched, 2);
    EXPECT_FALSE(army.IsArmyIdle()) << "the way is open again";
}

namespace
{
// A selected unit of the side that can fight.
Movement& Fighter(const Contender& side)
{
    return **std::find_if(side.army.begin(), side.army.end(), [](const auto& unit) { return unit && unit->attack; });
}
}

// A unit holding a target it has no way to never becomes free; the watch would wait on it
// for the rest of the match. After standing out of reach for half a minute it counts as idle.
TEST_F(AI_ArmyTest, AUnitHoldingATargetItCannotReachCountsAsIdleAfterAWhile)
{
    SelectEveryUnitWithThePlannersHeld();
    Data& far = *battle.Side(1).armyUnit.front();
    Movement& penned = Fighter(side);
    Info::grid->GridSet(penned.gameObject().position(), 5, true); // no way out of its cell
    penned.attack->TargetSet(far);
    battle.Run(1.0);
    ASSERT_FALSE(penned.IsFree());
    ASSERT_EQ(penned.attack->target, &far);

    battle.Run(AI_Army::stuckTime - AI_Army::watchPeriod);
    EXPECT_EQ(army.attacksLaunched, 0) << "a unit that stood only a short while may still be on its way";
    battle.Run(3.0f * AI_Army::watchPeriod); // the watch first sees it standing up to a period late
    EXPECT_EQ(army.attacksLaunched, 1);
}

// Standing still is what a fight looks like: a unit in reach of its target is never taken
// for stuck, however long the fight lasts.
TEST_F(AI_ArmyTest, AUnitFightingInReachOfItsTargetIsNotTakenForStuck)
{
    SelectEveryUnitWithThePlannersHeld();
    Data& hall = *battle.Side(1).armyBuilding.front();
    const Vector2 beside = Info::grid->GridNearPoint(Extends::ToVector2(hall.Position()), -1);
    const engine::Ref<Movement> fighter(&Fighter(side));
    fighter->gameObject().SetPosition(Extends::ToVector3(beside));
    fighter->data->ImmortalityEnable(); // the hall's defenders leave it alone
    fighter->attack->TargetSet(hall);
    battle.Run(AI_Army::stuckTime + 2.0f * AI_Army::watchPeriod);
    ASSERT_TRUE(fighter);
    ASSERT_EQ(fighter->attack->target, &hall);
    ASSERT_LT(hall.health, static_cast<float>(hall.HealthMax())) << "the fight is on";
    EXPECT_EQ(army.attacksLaunched, 0);
}
