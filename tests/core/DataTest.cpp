/*
 * Drives single entities of a small two-sided battle through damage, healing, stuns and their end,
 * then checks the state they and their side are left in. Damage and healing both go through
 * Health: a negative amount hurts, a positive one heals, the first argument is the attacker or
 * null, and the last one makes damage ignore armour. Results are read right after the call; the
 * battle is run on where a timer or the removal of objects is tested.
 */
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Upgrade.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/Fabrication.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Ref;

namespace
{
// Far more than the entities hit with it can have, so one hit ends them. It is dealt as magic,
// which keeps armour out of the result.
constexpr float lethal = -100000.0f;

// A queued order that counts how often it was cancelled.
class CountedOrder : public Unit
{
public:
    CountedOrder() { buildingInfo = BuildingInfo(100, 30, 2, 10.0f); }
    // Only counts and gives nothing back, so the resources checked after a building's end do not
    // come from the order itself.
    void Cancel(Data&) override { ++cancels; }
    int cancels = 0;
};
}

// The losses fit 10 / (1 + armour / 100), where armour is the unit's own plus the side's upgrade:
// 300 gives 10 / 4 = 2.5, and -50 gives 10 / 0.5 = 20, so negative armour raises the damage. Magic
// keeps the full 10 even at 300.
TEST(DataTest, ArmorScalesDamageUnlessTheDamageIsMagic)
{
    struct Case
    {
        int armor;
        int armorBonus; // the side's upgrade for the type
        bool magic;
        float loss;
    };
    const Case cases[] = {
        {0, 0, false, 10.0f}, {100, 0, false, 5.0f}, {300, 0, false, 2.5f}, {-50, 0, false, 20.0f},
        {300, 0, true, 10.0f}, {50, 50, false, 5.0f},
    };
    for (const Case& c : cases) {
        // Each case hits a new unit at full health, so the maximum minus its health is the loss
        // from this one hit.
        SmallBattle battle;
        Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
        unit.armor = c.armor;
        unit.upgrade->armor = c.armorBonus;
        unit.Health(nullptr, -10.0f, c.magic);
        EXPECT_FLOAT_EQ(static_cast<float>(unit.HealthMax()) - unit.health, c.loss) << "armor " << c.armor << " + " << c.armorBonus << (c.magic ? ", magic" : "");
    }
}

TEST(DataTest, InvulnerableEntityIgnoresDamageAndDoesNotCallForHelpButHeals)
{
    SmallBattle battle;
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    Data& guard = battle.MakeUnit(battle.user, SmallBattle::archer, Vector3(7, 0, 5));
    Data& raider = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(9, 0, 9));
    // Takes the unit from 100 to 60 first; at full health the later heal would be hidden by the
    // cap.
    unit.Health(nullptr, -40.0f, true);
    unit.ImmortalityEnable();

    unit.Health(&raider, -30.0f, true);
    EXPECT_FLOAT_EQ(unit.health, 60.0f);
    // The guard stands only 2 away and is idle, so it would have answered a call. The unset block
    // shows that no call was made at all.
    EXPECT_FALSE(unit.alarmBlock);
    EXPECT_FALSE(guard.movement->move);

    unit.Health(nullptr, 25.0f, true);
    EXPECT_FLOAT_EQ(unit.health, 85.0f);
    unit.ImmortalityDisable();
    // One disable matches the one enable, so damage counts again: 85 - 5 = 80.
    unit.Health(nullptr, -5.0f, true);
    EXPECT_FLOAT_EQ(unit.health, 80.0f);
}

TEST(DataTest, HealthIsCappedAtTheMaximumAndZeroIsDead)
{
    SmallBattle battle;
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    unit.HealthState(1000.0f);
    EXPECT_FLOAT_EQ(unit.health, 100.0f);
    // The maximum is the sum of three parts: 100 of the type, 20 from the side's upgrade and 5 of
    // the unit's own.
    unit.upgrade->health = 20;
    unit.additionalHealth = 5;
    unit.HealthState(1000.0f);
    EXPECT_FLOAT_EQ(unit.health, 125.0f);

    // 125 - 123.5 leaves 1.5, and a hit of 1 leaves 0.5, which is still alive. Adding 0.5 and
    // hitting for 1 again lands on exactly 0, which must already count as dead.
    unit.HealthState(-123.5f);
    unit.Health(nullptr, -1.0f, true);
    EXPECT_FALSE(unit.destruction);
    EXPECT_FLOAT_EQ(unit.health, 0.5f);
    unit.HealthState(0.5f);
    unit.Health(nullptr, -1.0f, true);
    EXPECT_TRUE(unit.destruction);
    EXPECT_TRUE(battle.user.IsArmyEmpty());
}

TEST(DataTest, HealthBarFillShrinksAndTurnsFromGreenToRed)
{
    SmallBattle battle;
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    unit.Health(nullptr, -75.0f, true);
    const engine::SpriteRenderer& fill = *unit.healthBarSprite;
    // With 25 of 100 health left the fill is a quarter wide. Green 0.2 and red 0.6 stand in the
    // ratio 25 to 75, the shares of health left and lost.
    EXPECT_FLOAT_EQ(fill.gameObject().localScale.x, 0.25f);
    EXPECT_FLOAT_EQ(fill.colour.x, 0.6f);
    EXPECT_FLOAT_EQ(fill.colour.y, 0.2f);
    EXPECT_FLOAT_EQ(fill.colour.w, 1.0f);
}

// An entity can be hit again before the frame that removes it, so its end must run once however
// often it is asked for, by damage or by a direct Death.
TEST(DataTest, TwoLethalHitsInOneFrameEndTheEntityOnce)
{
    SmallBattle battle;
    battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(10, 0, 10));
    Data& farm = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(20, 0, 20));
    Data& footman = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    Data& raider = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(30, 0, 30));
    CountedOrder order;
    battle.user.resources.Pay(order.buildingInfo, 1);
    // The same order stands in the queue twice and is paid for twice, so one end of the farm has
    // to cancel it exactly two times.
    farm.fabrication->queue = {&order, &order};
    battle.user.resources.Pay(order.buildingInfo, 1);
    ASSERT_EQ(battle.user.foodAll, 35);

    farm.Health(&raider, lethal, true);
    farm.Health(&raider, lethal, true);
    farm.Death();
    // The hall gives 15 and the farm 20. A second end would take the farm's share again and leave
    // 35 - 40 = -5.
    EXPECT_EQ(battle.user.foodAll, 15);
    EXPECT_EQ(battle.user.foodLimit, 15);
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Farm"), 0);
    EXPECT_EQ(battle.user.resources.gold, 240);
    EXPECT_EQ(battle.user.resources.wood, 50);
    EXPECT_EQ(battle.user.resources.food, 0);
    EXPECT_EQ(order.cancels, 2);
    EXPECT_EQ(battle.user.armyBuilding.size(), 1u);

    battle.user.resources.food = 2; // as if the footman had been trained
    // Marks the 2 food set above as held by this unit, without which its end would not return it.
    // Returned once it gives 0, twice it would give -2.
    footman.foodInUse = true;
    footman.Health(&raider, lethal, true);
    footman.Health(&raider, lethal, true);
    footman.Death();
    EXPECT_EQ(battle.user.resources.food, 0);
    EXPECT_TRUE(battle.user.IsArmyEmpty());
}

// The bootstrap's units and summons come without food: their end must not take food in use
// below what the side's bought units hold, which would let it train past its supply.
TEST(DataTest, OnlyAUnitWhoseFoodWasCountedGivesItBackAtItsEnd)
{
    SmallBattle battle;
    Data& raider = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(30, 0, 30));
    for (const bool bought : {true, false}) {
        Data& footman = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
        footman.foodInUse = bought;
        // The free unit starts from 0 food in use, so a wrong return would show as -2.
        battle.user.resources.food = bought ? 2 : 0;
        footman.Health(&raider, lethal, true);
        EXPECT_EQ(battle.user.resources.food, 0) << (bought ? "bought" : "free");
    }
}

TEST(DataTest, HitBuildingCallsFreeUnitsWithin15ThenWaits10Seconds)
{
    SmallBattle battle;
    Data& hall = battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(10, 0, 10));
    // The distances to the hall at x = 10 are 14 for this unit and exactly 15 for the next, which
    // is already too far. The two archers are well inside the range and stay out only because they
    // are busy.
    Data& near = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(24, 0, 10));
    Data& far = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(25, 0, 10));
    Data& fighting = battle.MakeUnit(battle.user, SmallBattle::archer, Vector3(10, 0, 16));
    Data& walking = battle.MakeUnit(battle.user, SmallBattle::archer, Vector3(12, 0, 14));
    Data& raider = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(4, 0, 10));
    // A target alone makes the unit count as busy, even though it is not moving.
    fighting.attack->target = raider;
    walking.movement->MovementStart({Vector2(12, 20)}, false, nullptr, false);

    hall.Health(&raider, -50.0f, false);
    EXPECT_TRUE(near.movement->move);
    EXPECT_TRUE(near.movement->attackPriority); // an attack-move
    EXPECT_FALSE(far.movement->move);
    EXPECT_FALSE(fighting.movement->move);
    EXPECT_FALSE(walking.movement->attackPriority); // still on its own plain move

    // Stops the first answer, so that a move seen later can only come from a new call.
    near.movement->MovementEnd();
    battle.Run(9.9f);
    hall.Health(&raider, -50.0f, false);
    EXPECT_FALSE(near.movement->move);
    // 9.9 + 0.2 = 10.1 seconds since the first call, just past the wait.
    battle.Run(0.2f);
    hall.Health(&raider, -50.0f, false);
    EXPECT_TRUE(near.movement->move);
}

// A unit hit on its way neither calls nor starts the wait. Had the first hit set the block, the
// second one, taken while standing, would have been silent too.
TEST(DataTest, UnitCallsForHelpOnlyWhileItIsFree)
{
    SmallBattle battle;
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    Data& guard = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(8, 0, 5));
    Data& raider = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(5, 0, 9));
    unit.movement->MovementStart({Vector2(5, 2)}, false, nullptr, false);

    unit.Health(&raider, -10.0f, true);
    EXPECT_FALSE(guard.movement->move);
    EXPECT_FALSE(unit.alarmBlock);

    unit.movement->MovementEnd();
    unit.Health(&raider, -10.0f, true);
    EXPECT_TRUE(guard.movement->move);
    EXPECT_TRUE(unit.alarmBlock);
}

TEST(DataTest, DisableStunsUntilTheScheduledEnable)
{
    SmallBattle battle;
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 6));
    Data& raider = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(6, 0, 6));
    battle.user.ArmySelection(SmallBattle::Pick({&unit}));
    unit.attack->attack = true;
    unit.attack->target = raider;

    unit.Disable(2.0f);
    EXPECT_TRUE(unit.disabled);
    EXPECT_TRUE(unit.immortality);
    // The stun drops the target but keeps the attack flag, so only the current fight is
    // interrupted. The group is unavailable because its one selected unit is stunned.
    EXPECT_TRUE(unit.attack->attack);
    EXPECT_FALSE(unit.attack->target);
    EXPECT_FALSE(battle.user.IsGroupAvailability());
    // The stun brings invulnerability with it, so this hit leaves the full 100.
    unit.Health(&raider, -30.0f, true);
    EXPECT_FLOAT_EQ(unit.health, 100.0f);

    battle.Run(1.9f);
    EXPECT_TRUE(unit.disabled);
    battle.Run(0.1f);
    EXPECT_FALSE(unit.disabled);
    EXPECT_FALSE(unit.immortality);
    // Invulnerability is counted: the scheduled enable takes back the one that the stun added, and
    // nothing more.
    EXPECT_EQ(unit.immortalityAmount, 0);
    EXPECT_TRUE(unit.movement->move); // to where it stands, which restarts its idle behaviour
    EXPECT_FALSE(unit.movement->attackPriority);
}

TEST(DataTest, DisablingAnInvulnerableUnitChangesNothingAndItsEnableUndoesNothing)
{
    SmallBattle battle;
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    Data& hall = battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(20, 0, 20));
    unit.ImmortalityEnable();
    unit.Disable(1.0f);
    // The hall is not invulnerable, yet it stays enabled: buildings cannot be stunned.
    hall.Disable(1.0f);
    EXPECT_FALSE(unit.disabled);
    EXPECT_FALSE(hall.disabled);
    // Runs past the 1 second of the stun. An enable that still acted would lower the count from 1
    // to 0 and start a move.
    battle.Run(1.2f);
    EXPECT_EQ(unit.immortalityAmount, 1);
    EXPECT_TRUE(unit.immortality);
    EXPECT_FALSE(unit.movement->move);
    EXPECT_FALSE(hall.immortality);
}

TEST(DataTest, BuildingDestroyedDuringConstructionLeavesNoTrace)
{
    SmallBattle battle;
    battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(10, 0, 10));
    Data& site = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(20, 0, 20), false);
    // These references turn empty once their objects are destroyed, so they can be tested after
    // the site is gone, when a plain reference could not be used.
    Ref<Data> siteRef = site;
    Ref<engine::GameObject> bar = site.healthBar;
    // True means the cells are taken. The farm's food is not counted yet, so the total is the
    // hall's 15.
    ASSERT_TRUE(battle.grid.GridCheckSize(Vector3(20, 0, 20), 2));
    ASSERT_EQ(battle.user.foodAll, 15);

    site.Health(nullptr, -10.0f, true);
    EXPECT_EQ(battle.user.foodAll, 15);
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Farm"), 0);
    EXPECT_FALSE(battle.grid.GridCheckSize(Vector3(20, 0, 20), 2));
    EXPECT_EQ(battle.user.armyBuilding.size(), 1u);
    // The side's lists and the grid were already clear above; the objects themselves go only when
    // the battle runs.
    battle.Run(0.1f);
    EXPECT_FALSE(siteRef);
    EXPECT_FALSE(bar);
    EXPECT_EQ(battle.scene.Find("Farm model"), nullptr);

    // A finished building leaves its remains to sink.
    Data& farm = battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(30, 0, 30));
    farm.Health(nullptr, lethal, true);
    battle.Run(0.1f);
    const engine::GameObject* remains = battle.scene.Find("Farm model");
    ASSERT_NE(remains, nullptr);
    // The model is detached from its entity, which lets it outlive the entity's removal.
    EXPECT_EQ(remains->parent(), nullptr);
}

// Each call takes one step: the first ends the walk and leaves the target, the second, now
// standing, drops the target. Both return orderId + 1 = 8 without storing it, so the unit keeps
// its 7.
TEST(DataTest, LockStopsWalkingFirstThenFighting)
{
    SmallBattle battle;
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    Data& raider = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(6, 0, 6));
    unit.movement->MovementStart({Vector2(9, 9)}, true, nullptr, false);
    unit.attack->attack = true;
    unit.attack->target = raider;
    unit.orderId = 7;

    EXPECT_EQ(unit.Lock(), 8u);
    EXPECT_FALSE(unit.movement->move);
    EXPECT_TRUE(unit.attack->target);
    EXPECT_EQ(unit.Lock(), 8u);
    EXPECT_TRUE(unit.attack->attack);
    EXPECT_FALSE(unit.attack->target);
    EXPECT_EQ(unit.orderId, 7u);
}

// An attacker standing where no path leads (a tower on its own footprint) calls nobody: the
// grid's last path belongs to another search.
TEST(DataTest, CallForHelpThatNoPathReachesMovesNobody)
{
    SmallBattle battle;
    Data& hall = battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(10, 0, 10));
    Data& near = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(16, 0, 10));
    Data& tower = battle.MakeBuilding(battle.computer, SmallBattle::hall, Vector3(20, 0, 20));
    // Leaves a valid path of another search in the grid. Without it, a call that used the old path
    // after a failed search could go unnoticed.
    ASSERT_TRUE(battle.grid.PathFind(Vector3(1, 0, 1), Vector3(5, 0, 1)));

    hall.Health(&tower, -50.0f, false);
    // The call was made and its wait started, although nobody could follow it.
    EXPECT_TRUE(hall.alarmBlock);
    EXPECT_FALSE(near.movement->move);
}
