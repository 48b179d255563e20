/*
 * Checks how a unit picks, pursues, strikes and drops its enemies. Each test builds a fresh
 * CombatField and places units through it or through its SmallBattle. Most then run game time and
 * read the fighter's enemy list, target and flags or the health of those hit; the target choice
 * and attack effect tests call Attack directly, without running frames. Expected values follow
 * from the hit times, from the walking speed of 2.5 per second and from the gap, which is the
 * centre distance less the target's size.
 */
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Unit.h"
#include "core/Upgrade.h"
#include "engine/GameObject.h"
#include "support/CombatField.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/Attack_Improvement_Damage.h"
#include "units/Attack_Life_Steal.h"
#include "units/Movement.h"
#include "units/PathSearchCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Melee timing of the tiny race's fighters: wind-up 0.4 s, recovery 0.6 s, a hit per second.
void SetTiming(Unit& type, float damage, float windUp, float recovery)
{
    // Writes into the battle's own race, which both sides share, so footmen of either side get the
    // same figures. The next battle starts from the defaults again.
    type.damage = damage;
    type.attackTime = windUp;
    type.attackBreak = recovery;
}

Unit& Footman(SmallBattle& battle)
{
    return battle.race.unit[SmallBattle::footman];
}

Unit& Archer(SmallBattle& battle)
{
    return battle.race.unit[SmallBattle::archer];
}
}

// The fighter stands at (20, 0, 20) with reach 0.925 (attack range 0.625 plus its size 0.3);
// footmen are 0.3 in size, a farm 1.0 and harmless (no damage, so no priority).
TEST(AttackTest, TargetChoiceFollowsTheFixedRule)
{
    enum Kind { footman, farm };
    struct Candidate
    {
        Kind kind;
        Vector3 offset;
        bool immortal = false;
    };
    struct Case
    {
        const char* name;
        std::vector<Candidate> enemy; // in order of entry
        int chosen;                   // index into enemy, -1 for none
    };
    // A footman 1.1 away has a gap of 1.1 - 0.3 = 0.8, within the reach of 0.925; at 3 the gap is
    // 2.7, out of reach. Ties go opposite ways: in reach the earlier entry wins, out of reach the
    // later one, so the order of the enemies matters in those rows.
    const std::vector<Case> cases = {
        {"a damage dealer beats a nearer harmless enemy", {{farm, {0.5f, 0, 0}}, {footman, {0, 0, 1.1f}}}, 1},
        {"the same the other way round", {{footman, {0, 0, 1.1f}}, {farm, {0.5f, 0, 0}}}, 0},
        {"equal gaps: the earlier entry", {{footman, {1, 0, 0}}, {footman, {-1, 0, 0}}}, 0},
        {"alike in priority: the smaller gap", {{footman, {1.1f, 0, 0}}, {footman, {0, 0, 0.6f}}}, 1},
        {"in reach beats out of reach", {{footman, {3, 0, 0}}, {footman, {0, 0, 1.1f}}}, 1},
        {"none in reach: the nearest", {{footman, {5, 0, 0}}, {footman, {0, 0, 3}}}, 1},
        {"none in reach, equal gaps: the later entry", {{footman, {4, 0, 0}}, {footman, {-4, 0, 0}}}, 1},
        {"the immortal are skipped", {{footman, {1, 0, 0}, true}, {footman, {0, 0, 3}}}, 1},
        {"only immortal enemies: none", {{footman, {1, 0, 0}, true}}, -1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        SmallBattle& battle = field.battle;
        const Vector3 at(20, 0, 20);
        // MakeUnit adds no sensor, so the enemy list holds just what the loop below enters, in
        // that order.
        Data& fighter = battle.MakeUnit(battle.user, SmallBattle::footman, at);
        std::vector<Data*> enemy;
        for (const Candidate& candidate : each.enemy) {
            Data& made = candidate.kind == farm ? battle.MakeBuilding(battle.computer, SmallBattle::farm, at + candidate.offset)
                                                : battle.MakeUnit(battle.computer, SmallBattle::footman, at + candidate.offset);
            if (candidate.immortal)
                made.ImmortalityEnable();
            fighter.attack->enemy.emplace_back(&made);
            enemy.push_back(&made);
        }
        // Asked directly, without running a frame, so nobody has moved and the offsets are exact.
        EXPECT_EQ(fighter.attack->AttackSearch(), each.chosen < 0 ? nullptr : enemy[static_cast<std::size_t>(each.chosen)]);
    }
}

TEST(AttackTest, DestroyedEnemiesLeaveAtTheNextChoiceAndTheLastEndsTheFight)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    // At 4 units the gap is 3.7, far beyond the reach, so the fighter has to walk.
    Data& enemy = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(14, 0, 10));
    field.Run(0.1f);
    ASSERT_EQ(fighter.attack->target, &enemy);
    ASSERT_TRUE(fighter.movement->move); // closing in

    enemy.Death();
    field.Run(0.1f);
    EXPECT_TRUE(fighter.attack->enemy.empty());
    EXPECT_FALSE(fighter.attack->attack);
    EXPECT_FALSE(fighter.attack->target);
    EXPECT_FALSE(fighter.movement->move);

    // With another enemy around, only the dead one goes.
    Data& first = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(fighter.Position().x + 3, 0, 10));
    // Placed from where the fighter stands now, since it has walked. The first enemy is 3 away and
    // this one 4, so the target has to change when the first dies.
    Data& second = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(fighter.Position().x, 0, 14));
    field.Run(0.1f);
    ASSERT_EQ(fighter.attack->enemy.size(), 2u);
    first.Death();
    field.Run(0.1f);
    ASSERT_EQ(fighter.attack->enemy.size(), 1u);
    EXPECT_EQ(fighter.attack->enemy.front(), &second);
    EXPECT_EQ(fighter.attack->target, &second);
}

TEST(AttackTest, SensorListsEnemiesThatComeAndGoButNeverAllies)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    // The ally stands as far away as the enemy, so only its side can keep it off the list.
    field.MakeStill(battle.user, SmallBattle::footman, Vector3(10, 0, 13));
    Data& enemy = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(13, 0, 10));
    // Long enough for the sensor to report, yet at 2.5 per second the fighter walks no more than
    // 0.1.
    field.Run(0.04f);
    ASSERT_EQ(fighter.attack->enemy.size(), 1u);
    EXPECT_EQ(fighter.attack->enemy.front(), &enemy);

    // About 28 units away: the enemy leaves the list by distance, while still alive.
    enemy.gameObject().SetPosition(Vector3(30, 0, 30));
    field.Run(0.04f);
    EXPECT_TRUE(fighter.attack->enemy.empty());
}

TEST(AttackTest, PlainMoveIgnoresEnemiesUntilArrival)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    SetTiming(Footman(battle), 10.0f, 0.4f, 0.6f);
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    // About 4.6 from the start, near enough for the sensor to list it during the walk.
    Data& enemy = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(11, 0, 14.5f));
    // The path's second coordinate is the world's z, so this leads 3 units straight ahead.
    const std::vector<Vector2> path{Vector2(10, 13)};
    fighter.movement->MovementStart(path, false, nullptr, false);

    field.Run(0.5f);
    EXPECT_EQ(fighter.attack->enemy.size(), 1u);
    EXPECT_FALSE(fighter.attack->attack);
    EXPECT_FALSE(fighter.attack->target);
    EXPECT_TRUE(fighter.movement->move);

    // The walk takes 1.2 s and 1.5 s have passed by the end of this run, which leaves 0.3 s to
    // notice the enemy.
    field.Run(1.0f); // 3 units at 2.5 per second
    EXPECT_TRUE(fighter.attack->attack);
    EXPECT_EQ(fighter.attack->target, &enemy);
}

TEST(AttackTest, ClosingInReplansTwentyTimesASecond)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    field.MakeStill(battle.computer, SmallBattle::footman, Vector3(14, 0, 10));
    field.Run(0.02f);
    // The counter is static and has already seen the first search, so counting starts afresh here.
    PathSearchCounter::Reset();
    for (int frame = 0; frame < 50; ++frame) // frames of 0.01 s: a wait of 0.05 s is five of them
        battle.scene.Frame(0.01f);
    // Still out of reach: 2.775 to go at 2.5 per second.
    EXPECT_TRUE(fighter.movement->move);
    // 0.5 s at one search per 0.05 s makes 10; one more or less depends on where in the wait the
    // count began.
    EXPECT_GE(PathSearchCounter::calls, 9);
    EXPECT_LE(PathSearchCounter::calls, 11);
}

// Footman: 40 damage a second from 0.4 s on, halved by the archer's armor 100. Archer: 8
// damage every 1.2 s from 0.6 s on.
TEST(AttackTest, MeleeFightToTheDeathThroughArmor)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    SetTiming(Footman(battle), 40.0f, 0.4f, 0.6f);
    SetTiming(Archer(battle), 8.0f, 0.6f, 0.6f);
    Data& footman = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& archer = field.MakeFighter(battle.computer, SmallBattle::archer, Vector3(11, 0, 10));
    archer.armor = 100;
    // The handle turns false once the archer is destroyed; the plain reference must not be read
    // after that.
    const engine::Ref<Data> archerAlive = archer;

    field.Run(1.0f);
    // The footman hits at 0.4, 1.4 and 2.4 s for 20 each, taking the archer from 60 to 40, 20 and
    // 0. The archer hits at 0.6 and 1.8 s, taking the footman from 100 to 92 and 84.
    EXPECT_NEAR(archer.health, 40.0f, 1e-3f);
    EXPECT_NEAR(footman.health, 92.0f, 1e-3f);
    field.Run(1.0f);
    EXPECT_NEAR(archer.health, 20.0f, 1e-3f);
    EXPECT_NEAR(footman.health, 84.0f, 1e-3f);
    field.Run(0.5f);
    EXPECT_FALSE(archerAlive); // killed by the third hit, at 2.4 s
    // Ends at 3.3 s, past the archer's next hit, due at 3.0 s, so the unchanged 84 shows that the
    // dead archer no longer strikes.
    field.Run(0.8f); // the recovery, then a choice among nobody
    EXPECT_NEAR(footman.health, 84.0f, 1e-3f);
    EXPECT_FALSE(footman.attack->attack);
    EXPECT_TRUE(footman.attack->enemy.empty());
}

TEST(AttackTest, AttackSpeedShortensWindUpAndRecovery)
{
    struct Case
    {
        float speed;
        float healthAfterWindUp; // at 0.3 s
        float healthLater;       // at 2.9 s
    };
    // At speed 1 the hits fall at 0.4, 1.4 and 2.4 s: none by 0.3 s, three by 2.9 s, so 970. At
    // speed 2 the wind-up is 0.2 s and the cycle 0.5 s: one hit by 0.3 s and six by 2.9 s, the
    // last at 2.7 s, so 940.
    for (const Case& each : {Case{1.0f, 1000.0f, 970.0f}, Case{2.0f, 990.0f, 940.0f}}) {
        SCOPED_TRACE(each.speed);
        CombatField field;
        SmallBattle& battle = field.battle;
        SetTiming(Footman(battle), 10.0f, 0.4f, 0.6f);
        Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(12, 0, 10));
        // The hall's size of 1.5 leaves a gap of 0.5, so the fighter strikes without walking and
        // the hit times are exact.
        Data& hall = battle.MakeBuilding(battle.computer, SmallBattle::hall, Vector3(14, 0, 10));
        fighter.attack->speedMultiplier = each.speed;
        fighter.movement->AnimationAttackSpeed();
        fighter.attack->NewTarget(hall.gameObject());
        field.Run(0.3f);
        EXPECT_FLOAT_EQ(hall.health, each.healthAfterWindUp);
        field.Run(2.6f);
        EXPECT_FLOAT_EQ(hall.health, each.healthLater);
    }
}

TEST(AttackTest, EmpoweredHitsEndWithAPlainOneThatRestoresTheNeutralEffect)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& enemy = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(20, 0, 20));
    // The distance does not matter here, because Damage is called directly.
    fighter.attack->target = enemy;
    fighter.attack->AttackEffectSet(std::make_shared<Attack_Improvement_Damage>(3, 5.0f));
    std::vector<float> damage;
    // Damage is no plain getter: each call counts as one hit and uses up the effect. Three calls
    // give 10 + 5, the fourth gives the plain 10 and the neutral effect is back.
    for (int hit = 0; hit < 5; ++hit)
        damage.push_back(fighter.attack->Damage());
    EXPECT_EQ(damage, (std::vector<float>{15, 15, 15, 10, 10}));
    EXPECT_EQ(fighter.attack->attackEffect, Info::attackEffectNull);
}

TEST(AttackTest, LifeStealHealsByThePreviousHit)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    // The side's upgrade adds to the type's damage: 10 + 2 = 12 per hit.
    battle.user.upgrade[static_cast<std::size_t>(Footman(battle).groupId)].damage = 2.0f;
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& enemy = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(20, 0, 20));
    // Down to 50 of 100, so that healing has room to show.
    fighter.HealthState(-50.0f);
    fighter.attack->target = enemy;
    fighter.attack->AttackEffectSet(std::make_shared<Attack_Life_Steal>(0.5f));
    EXPECT_FLOAT_EQ(fighter.attack->Damage(), 12.0f);
    EXPECT_FLOAT_EQ(fighter.health, 50.0f); // no previous hit
    fighter.attack->Damage();
    // Half of the first hit's 12 is added by the second call: 50 + 6.
    EXPECT_FLOAT_EQ(fighter.health, 56.0f);
}

TEST(AttackTest, OrderedTargetIsKeptWhileOthersAreNearerThenTheRuleChoosesAgain)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    SetTiming(Footman(battle), 10.0f, 0.4f, 0.6f);
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& near = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(10, 0, 11));
    Data& ordered = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(13, 0, 10));
    // 25 health left at 10 a hit: 15, 5, dead.
    ordered.HealthState(-75.0f); // three hits from death
    const engine::Ref<Data> orderedAlive = ordered;
    field.Run(0.1f);
    ASSERT_EQ(fighter.attack->target, &near);

    fighter.attack->TargetSet(ordered);
    EXPECT_EQ(ordered.orderId, 1u);
    // The gap of 2.7 takes about 0.7 s to close to the reach, then the wind-up of 0.4 s follows.
    // The first two hits land at roughly 1.1 and 2.1 s, so the target is hurt but still alive
    // here.
    field.Run(2.5f);
    EXPECT_EQ(fighter.attack->target, &ordered);
    EXPECT_TRUE(fighter.attack->targetChoosen);
    EXPECT_FLOAT_EQ(near.health, 100.0f);
    EXPECT_LT(ordered.health, 25.0f);

    // The third hit falls at about 3.1 s after the order; the rest of the run leaves time to turn
    // to the near enemy and strike it.
    field.Run(2.0f);
    EXPECT_FALSE(orderedAlive);
    EXPECT_EQ(fighter.attack->target, &near);
    EXPECT_FALSE(fighter.attack->targetChoosen);
    EXPECT_LT(near.health, 100.0f);
}

TEST(AttackTest, ImmortalOrderedTargetIsDroppedAndTheFighterWaitsForAnyEnemy)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    SetTiming(Footman(battle), 10.0f, 0.4f, 0.6f);
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& immortal = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(11, 0, 10));
    immortal.ImmortalityEnable();
    field.Run(0.1f);
    // The sensor lists an immortal enemy too; it is the choice of target that passes it over.
    ASSERT_EQ(fighter.attack->enemy.size(), 1u);

    fighter.attack->TargetSet(immortal);
    // The order is refused inside TargetSet itself, so these hold before any further frame.
    EXPECT_FALSE(fighter.attack->attack);
    EXPECT_FALSE(fighter.attack->targetChoosen);
    EXPECT_FALSE(fighter.attack->target);
    field.Run(1.0f);
    EXPECT_FALSE(fighter.attack->attack);
    EXPECT_FLOAT_EQ(immortal.health, 100.0f);

    immortal.ImmortalityDisable(); // the idle poll notices within 0.2 s
    field.Run(0.3f);
    EXPECT_EQ(fighter.attack->target, &immortal);
    // The enemy is already in reach, so the wind-up of 0.4 s fits easily into this run.
    field.Run(1.0f);
    EXPECT_LT(immortal.health, 100.0f);
}

TEST(AttackTest, OrderedTargetTurningImmortalIsDroppedForTheOthers)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    SetTiming(Footman(battle), 10.0f, 0.4f, 0.6f);
    Data& fighter = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& ordered = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(11, 0, 10));
    // As close as the ordered target and in reach too, so the fighter can change over without
    // walking.
    Data& other = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(10, 0, 11));
    field.Run(0.1f);
    fighter.attack->TargetSet(ordered);
    // One hit lands, 0.4 s after the order, and the next would be due at 1.4 s. Immortality thus
    // begins between two hits.
    field.Run(1.0f);
    ASSERT_FLOAT_EQ(ordered.health, 90.0f);
    ASSERT_FLOAT_EQ(other.health, 100.0f);

    ordered.ImmortalityEnable();
    // Covers a new choice and a full wind-up against the other enemy, while the first must stay at
    // 90.
    field.Run(1.2f);
    EXPECT_EQ(fighter.attack->target, &other);
    EXPECT_FALSE(fighter.attack->targetChoosen);
    EXPECT_FLOAT_EQ(ordered.health, 90.0f);
    EXPECT_LT(other.health, 100.0f);
}
