/*
 * Fires missiles in a small simulated battle and checks where they aim, when they land and whom
 * they hurt. Most tests build a Shot, which sets the archer type's damage and missile, places a
 * shooter and a still target, and launches on command; the field then runs for a set time before
 * health and live copies are read. Health is counted down from 100, so a hit of 8 leaves 92. The
 * cannon tests also measure a shell's flight and the falloff of its blast, and the last test lets
 * a tower fire by itself.
 */
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Unit.h"
#include "core/Upgrade.h"
#include "engine/GameObject.h"
#include "support/CombatField.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/Attack_Improvement_Damage.h"
#include "units/Missile.h"
#include "units/MissileCannon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// An archer of the user's side that launches `missile` on command (it has no sensor, so it
// only shoots when told), aimed at a still enemy footman.
struct Shot
{
    // The shooter's initializer reads the member type, so type has to stay declared before shooter
    // in the struct.
    Shot(CombatField& field, const std::string& missile, float damage, Vector3 from, Vector3 to)
        : field(field),
          type(field.battle.race.unit[SmallBattle::archer]),
          shooter(Prepared(field, type, missile, damage, from)),
          target(field.MakeStill(field.battle.computer, SmallBattle::footman, to))
    {
    }

    static Data& Prepared(CombatField& field, Unit& type, const std::string& missile, float damage, Vector3 from)
    {
        // This is the race's own entry, not a copy, and it is changed before the archer is made
        // from it. The change holds for the whole battle.
        type.damage = damage;
        type.missile = &field.Template(missile);
        return field.MakeStill(field.battle.user, SmallBattle::archer, from);
    }

    void Launch()
    {
        // The target goes in first, because the launch on the next line happens at once and aims
        // at it.
        shooter.attack->target = target;
        shooter.attack->MissileCreate();
    }

    CombatField& field;
    Unit& type;
    Data& shooter;
    Data& target;
};
}

TEST(MissileTest, DamageAndHitEffectAreFixedAtLaunch)
{
    CombatField field;
    Shot shot(field, "Arrow", 8.0f, Vector3(10, 0, 10), Vector3(15, 0, 10));
    shot.shooter.attack->AttackEffectSet(std::make_shared<Attack_Improvement_Damage>(1, 50.0f));
    shot.Launch();
    EXPECT_EQ(field.LiveCopies("Arrow"), 1);

    // Stronger after the launch: a new upgrade and a fresh empowered hit.
    field.battle.user.upgrade[static_cast<std::size_t>(shot.type.groupId)].damage = 100.0f;
    shot.shooter.attack->AttackEffectSet(std::make_shared<Attack_Improvement_Damage>(1, 50.0f));
    field.Run(1.5f); // 5 to fly at 5 per second
    // 100 - 8 - 50 = 42: the type's damage and the first hit effect. Neither the upgrade's 100 nor
    // the second effect's 50 reaches a missile already in the air.
    EXPECT_FLOAT_EQ(shot.target.health, 42.0f);
    EXPECT_EQ(field.LiveCopies("Arrow"), 0);
}

TEST(MissileTest, HomingMissileWhoseTargetDiesVanishesWithoutDamage)
{
    struct Case
    {
        const char* missile;
        float lingers; // seconds the object stays after the end
    };
    for (const Case& each : {Case{"Arrow", 0.0f}, Case{"TrailArrow", 2.0f}}) {
        SCOPED_TRACE(each.missile);
        CombatField field;
        Shot shot(field, each.missile, 8.0f, Vector3(10, 0, 10), Vector3(15, 0, 10));
        // One unit beside the target, near enough to show that a missile whose target is gone does
        // not pick a neighbour.
        Data& bystander = field.MakeStill(field.battle.computer, SmallBattle::footman, Vector3(15, 0, 11));
        shot.Launch();
        // In 0.2 s an Arrow covers about 1 of the 5 units, so the target dies in mid-flight.
        field.Run(0.2f);
        shot.target.Death();
        field.Run(0.1f);
        EXPECT_EQ(field.LiveCopies(each.missile), each.lingers > 0.0f ? 1 : 0);
        field.Run(each.lingers);
        EXPECT_EQ(field.LiveCopies(each.missile), 0);
        EXPECT_FLOAT_EQ(bystander.health, 100.0f);
    }
}

TEST(MissileTest, MissileAimsAtTheTargetsCentreOrItsGroundPoint)
{
    for (const char* missile : {"Arrow", "GroundArrow"}) {
        SCOPED_TRACE(missile);
        CombatField field;
        Shot shot(field, missile, 8.0f, Vector3(10, 0, 10), Vector3(15, 0, 10));
        shot.Launch();
        // Read before the field runs at all, while the missile is still in the scene.
        const Missile& flying = *field.battle.scene.Find(missile)->GetComponent<Missile>();
        const float expected = std::string(missile) == "Arrow" ? 0.8f : 0.0f; // the body's centre is 0.8 up
        EXPECT_FLOAT_EQ(flying.AimingPoint().y, expected);
        EXPECT_FLOAT_EQ(flying.AimingPoint().x, 15.0f);
    }
}

TEST(MissileTest, ShellAtFourPitchesTwoAndAHalfDegreesAStepAndEndsOnTheTwentyEighth)
{
    CombatField field;
    Shot shot(field, "Shell", 8.0f, Vector3(10, 0, 10), Vector3(10, 0, 14));
    shot.Launch();
    const engine::GameObject& shell = *field.battle.scene.Find("Shell");
    const Vector3 start = shell.position();
    EXPECT_FLOAT_EQ(shell.GetComponent<MissileCannon>()->change, 2.5f);

    // 28 steps of 2.5 degrees turn the shell through 70 degrees in all. After 27 of them the
    // target must still be unhurt.
    field.Run(27 * CombatField::frameTime);
    EXPECT_FLOAT_EQ(shot.target.health, 100.0f);
    const float flown = glm::distance(shell.position(), start);
    EXPECT_GT(flown, 3.5f);
    // The shell flies a curve, so the straight distance from its start is shorter than the 27
    // steps it has travelled.
    EXPECT_LT(flown, 27 * MissileCannon::step);
    field.Run(CombatField::frameTime);
    EXPECT_FLOAT_EQ(shot.target.health, 92.0f);
}

TEST(MissileTest, ShellWithoutExplosionHitsItsTargetWhereverItWent)
{
    CombatField field;
    Shot shot(field, "Shell", 8.0f, Vector3(10, 0, 10), Vector3(10, 0, 14));
    shot.Launch();
    // Moved far from the landing point after the launch: the damage follows the target, not the
    // place where the shell comes down.
    shot.target.gameObject().SetPosition(Vector3(30, 0, 30));
    field.Run(1.0f);
    EXPECT_FLOAT_EQ(shot.target.health, 92.0f);
    EXPECT_EQ(field.LiveCopies("Shell"), 0);
}

TEST(MissileTest, BlastShareFallsFromFullWithinHalfAUnitToAFifthAtTheEdge)
{
    struct Case
    {
        float distance;
        float share;
    };
    // The samples lie on a line that loses 0.4 per unit beyond 0.5: at 1.5 the share is 1 - 0.4 =
    // 0.6, at 2.5 it is 0.2. At 4 the line would be below zero, but the share must stop at 0.
    for (const Case& each : {Case{0.0f, 1.0f}, Case{0.4f, 1.0f}, Case{1.5f, 0.6f}, Case{2.5f, 0.2f}, Case{3.0f, 0.0f}, Case{4.0f, 0.0f}}) {
        SCOPED_TRACE(each.distance);
        EXPECT_NEAR(MissileCannon::BlastFactor(each.distance), each.share, 1e-6f);
    }
}

TEST(MissileTest, ExplodingShellHurtsEnemiesByDistanceAndNeverAllies)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Shot shot(field, "BlastShell", 50.0f, Vector3(10, 0, 10), Vector3(10, 0, 14));
    shot.Launch(); // a first shell finds where the blast goes
    field.Run(1.5f);
    const engine::GameObject* spent = battle.scene.Find("BlastShell");
    ASSERT_NE(spent, nullptr); // stays 2 s after the blast
    const Vector3 blast = spent->position();
    EXPECT_EQ(field.LiveCopies("Blast"), 0); // the sphere grows for two thirds of a second and goes

    // These four are made after the first blast, so they meet the second one with full health.
    Data& close = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(blast.x + 0.4f, 0, blast.z));
    Data& middle = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(blast.x - 1.5f, 0, blast.z));
    Data& far = field.MakeStill(battle.computer, SmallBattle::footman, Vector3(blast.x + 3.0f, 0, blast.z));
    Data& ally = field.MakeStill(battle.user, SmallBattle::footman, Vector3(blast.x, 0, blast.z - 0.4f));
    shot.target.SetPosition(Vector3(10, 0, 14)); // it went for help after the first blast
    shot.Launch();
    field.Run(0.6f);
    EXPECT_EQ(field.LiveCopies("Blast"), 1);
    // Of 50 damage, 0.4 away takes the full share and leaves 50; 1.5 away takes 0.6, which is 30,
    // and leaves 70; 3 away takes nothing. The ally is as near as the first and still keeps its
    // 100.
    EXPECT_FLOAT_EQ(close.health, 50.0f);
    EXPECT_NEAR(middle.health, 70.0f, 1e-3f);
    EXPECT_FLOAT_EQ(far.health, 100.0f);
    EXPECT_FLOAT_EQ(ally.health, 100.0f);
}

// A tower strikes at once (it has no wind-up), then pauses; it never walks.
TEST(MissileTest, TowerShootsWhateverTheRuleGivesItAfterEveryPause)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Data& tower = field.MakeTower(battle.computer, Vector3(20, 0, 20), "Arrow", 12.0f, 1.0f);
    Data& enemy = field.MakeStill(battle.user, SmallBattle::footman, Vector3(22, 0, 20));
    tower.attack->NewTarget(enemy.gameObject());
    EXPECT_EQ(field.LiveCopies("Arrow"), 1);
    field.Run(1.0f);
    EXPECT_FLOAT_EQ(enemy.health, 88.0f);
    // An arrow needs about 0.4 s for the 2 units. By 2.2 s exactly two have landed, 100 - 12 - 12
    // = 76.
    field.Run(1.2f);
    EXPECT_FLOAT_EQ(enemy.health, 76.0f);
}
