#include "ai/AI_Army.h"
#include "core/Contender.h"
#include "core/Info.h"
#include "core/Map.h"
#include "support/AIBattle.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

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

TEST_F(AI_ArmyTest, TheAttackGoesToTheEnemyMineAndNotTwiceToTheSameOne)
{
    const Vector3 target = army.AttackPosition();
    const GoldMine* enemyMine = nullptr;
    for (const auto& mine : Info::map->goldMine)
        if (mine->occupied && mine->contender == &battle.Side(1))
            enemyMine = mine.Get();
    ASSERT_NE(enemyMine, nullptr); // side 1 holds only the mine at its start
    const Vector2 point = Info::grid->GridNearPoint(enemyMine->position);
    EXPECT_EQ(target, Vector3(point.x, 0.0f, point.y));

    army.Attack();
    EXPECT_EQ(army.lastAttackPosition, point);
    EXPECT_EQ(army.attacksLaunched, 1);
    for (const auto& unit : side.army)
        EXPECT_FALSE(unit->IsFree());
    EXPECT_EQ(army.AttackPosition(), Vector3(0.0f)); // the only enemy mine was the last target
}
