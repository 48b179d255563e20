/*
 * Calls the start, tick and end hooks of spell actions directly on a unit, without casting a
 * spell, and checks the health lost and the speed multipliers that follow. One SpellInfo, made
 * from the owner and a value, goes to every hook of a case and tells whom to credit and how hard
 * to strike. The table-driven tests build a new CombatField for each case, so no damage or slow
 * carries over to the next one.
 */
#include "core/Contender.h"
#include "core/Data.h"
#include "magic/SpellInfo.h"
#include "magic/Spell_Damage.h"
#include "magic/Spell_Damage_Movement_Attack.h"
#include "magic/Spell_Damage_Time.h"
#include "magic/Spell_Damage_Time_Bonus.h"
#include "magic/Spell_Heal_Time.h"
#include "magic/Spell_Movement_Attack.h"
#include "support/CombatField.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using engine::Ref;

namespace
{
// Heals like the real bonus and notes every value it was handed.
class RecordingHeal : public Spell_Heal_Time
{
public:
    void Bonus(Data& data, float value) override
    {
        // Noted before the real heal runs, so a share of 0 leaves an entry too, although it
        // changes no health.
        values.push_back(value);
        Spell_Heal_Time::Bonus(data, value);
    }
    std::vector<float> values;
};

// Measured from the maximum, so a wound the unit had before the spell would count as well.
float LostHealth(const Data& data)
{
    return static_cast<float>(data.HealthMax()) - data.health;
}
}

// The target's armor of 100 would halve a plain hit; spells strike with magic. A hit credited
// to the owner makes the helpless target call for help and then block further calls.
TEST(SpellActionTest, DamagingActionsStrikeAtTheirHookWithMagicCreditedToTheOwner)
{
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<SpellAction>()> make;
        // Health one call of each hook should cost; the tick's share counts twice below, as Action
        // is called twice.
        float onStart, onTick, onEnd;
    };
    const std::vector<Case> cases = {
        {"Spell_Damage: once, when the touch begins", [] { return std::make_shared<Spell_Damage>(); }, 7, 0, 0},
        {"Spell_Damage_Time: at every tick", [] { return std::make_shared<Spell_Damage_Time>(); }, 0, 7, 0},
        {"Spell_Damage_Time_Bonus: at every tick", [] { return std::make_shared<Spell_Damage_Time_Bonus>(std::make_shared<Spell_Heal_Time>(), 0.2f); }, 0, 7, 0},
        {"Spell_Damage_Movement_Attack: at every tick", [] { return std::make_shared<Spell_Damage_Movement_Attack>(0.2f, 0.3f); }, 0, 7, 0},
        {"Spell_Movement_Attack: never", [] { return std::make_shared<Spell_Movement_Attack>(0.2f, 0.3f); }, 0, 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        SmallBattle& battle = field.battle;
        Data& owner = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
        Data& target = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(12, 0, 10));
        // A hit that armor reduced would cost 3.5 instead of 7, so the exact losses below tell the
        // two apart.
        target.armor = 100;
        const SpellInfo info(owner, 7.0f);
        const std::shared_ptr<SpellAction> action = each.make();
        action->ActionStart(target, info);
        // Checked before the first tick, so that damage dealt at the start cannot pass for damage
        // of a tick.
        EXPECT_FLOAT_EQ(LostHealth(target), each.onStart);
        action->Action(target, info);
        action->Action(target, info);
        EXPECT_FLOAT_EQ(LostHealth(target), each.onStart + 2 * each.onTick);
        action->ActionEnd(target, info);
        EXPECT_FLOAT_EQ(LostHealth(target), each.onStart + 2 * each.onTick + each.onEnd);
        // The action that only slows costs no health, so its target must not have called for help.
        EXPECT_EQ(target.alarmBlock, LostHealth(target) > 0.0f);
    }
}

TEST(SpellActionTest, DamageOfAnOwnerThatIsGoneStillStrikesCreditedToNobody)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Data& owner = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& target = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(12, 0, 10));
    // Built while the owner still lives; its reference has to turn empty by itself once the owner
    // is gone.
    const SpellInfo info(owner, 7.0f);
    owner.Death();
    field.Run(CombatField::frameTime);
    ASSERT_FALSE(info.data);
    Spell_Damage_Time().Action(target, info);
    EXPECT_FLOAT_EQ(LostHealth(target), 7.0f);
    // The same 7 damage credited to a living owner sets this flag in the test above, so false
    // shows that nobody got the credit.
    EXPECT_FALSE(target.alarmBlock);
}

// Two overlapping fields: the first slows walking by 0.3 and fighting by 0.2, the second
// both by 0.5. The first to come is the first to go.
TEST(SpellActionTest, SlowsBeginOnEnteringAndAreDividedOutExactlyOnLeaving)
{
    enum Kind { walker, tower, farm };
    struct Case
    {
        const char* name;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"a walking fighter slows in both", walker},
        {"a tower has no movement: only its attack slows", tower},
        {"a farm has neither: nothing changes", farm},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        SmallBattle& battle = field.battle;
        Data& owner = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
        const Vector3 at(15, 0, 15);
        Data& entity = each.kind == walker ? field.MakeFighter(battle.computer, SmallBattle::footman, at)
                       : each.kind == tower ? field.MakeTower(battle.computer, at, "Arrow", 5.0f, 1.0f)
                                            : battle.MakeBuilding(battle.computer, SmallBattle::farm, at);
        // The check below skips a missing component, so without these two assertions a walker
        // lacking movement or a tower lacking an attack would pass unnoticed.
        ASSERT_EQ(static_cast<bool>(entity.movement), each.kind == walker);
        ASSERT_EQ(static_cast<bool>(entity.attack), each.kind != farm);
        const auto expect = [&entity](float walking, float fighting) {
            if (entity.movement) {
                EXPECT_FLOAT_EQ(entity.movement->speedMultiplier, walking);
            }
            if (entity.attack) {
                EXPECT_FLOAT_EQ(entity.attack->speedMultiplier, fighting);
            }
        };
        const SpellInfo info(owner, 3.0f);
        // The attack slow comes first and the walking slow second, the reverse of the order in
        // which the check takes its values.
        Spell_Movement_Attack first(0.2f, 0.3f);
        Spell_Damage_Movement_Attack second(0.5f, 0.5f);
        first.ActionStart(entity, info);
        expect(0.7f, 0.8f);
        second.ActionStart(entity, info);
        // Slows multiply: 0.7 * 0.5 = 0.35 and 0.8 * 0.5 = 0.4. Adding them up would leave 0.2 and
        // 0.3.
        expect(0.35f, 0.4f);
        first.ActionEnd(entity, info);
        // 0.35 / 0.7 and 0.4 / 0.8 both give 0.5. Resetting to 1 here would wipe out the second
        // slow while it still holds.
        expect(0.5f, 0.5f);
        second.ActionEnd(entity, info);
        expect(1.0f, 1.0f);
    }
}

// The owner stands at 50 of 100 health; every tick deals 10 to the target.
TEST(SpellActionTest, DamageWithABonusHandsTheOwnerItsShareOfEveryTick)
{
    struct Case
    {
        const char* name;
        float multiplier;
        bool ownerDying;
        // An empty list means the bonus was never called, which differs from two calls with 0.
        std::vector<float> bonus; // handed over, per tick
        float ownerHealth;
    };
    const std::vector<Case> cases = {
        {"a share of 0.2 heals 2 per tick", 0.2f, false, {2, 2}, 54},
        {"a share of 0 still calls the bonus, which heals nothing", 0.0f, false, {0, 0}, 50},
        {"a dying owner gets nothing", 0.2f, true, {}, 50},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        SmallBattle& battle = field.battle;
        Data& owner = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
        Data& target = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(12, 0, 10));
        // Leaves room below the maximum for the healing to show: 50 + 2 * (0.2 * 10) = 54.
        owner.health = 50.0f;
        const SpellInfo info(owner, 10.0f);
        // No frame runs after the death, so the owner is dying but not yet gone, unlike in the
        // earlier test, and its health can still be read at the end.
        if (each.ownerDying)
            owner.Death();
        // Shared with the spell, so the recorded values can be read here after the ticks.
        const auto bonus = std::make_shared<RecordingHeal>();
        Spell_Damage_Time_Bonus spell(bonus, each.multiplier);
        spell.Action(target, info);
        spell.Action(target, info);
        // The target loses 2 * 10 in every case, whatever the share and even when the owner is
        // dying.
        EXPECT_FLOAT_EQ(LostHealth(target), 20.0f);
        EXPECT_EQ(bonus->values, each.bonus);
        EXPECT_FLOAT_EQ(owner.health, each.ownerHealth);
    }
}
