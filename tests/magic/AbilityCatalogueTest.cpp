/*
 * Casts the named spells and abilities one by one in a MagicField and checks what each does to
 * health, damage, armor, mana, corpses and summoned units. Most tests make a caster with its spell
 * levels, create a spell whose name selects the handler, cast it from a slot and let time run past
 * the end of the effect. A spell's value is its base plus the bonus times the level in that slot,
 * except where a handler takes the base value alone. Positions are set just inside and just
 * outside a limit, and times just before and after it.
 */
#include "magic/AbilityCatalogue.h"

#include "core/Ability.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Spell.h"
#include "core/Unit.h"
#include "core/Upgrade.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Corpse.h"
#include "magic/HeroStat.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "support/MagicField.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const Vector3 casterPlace(10, 0, 10);

class AbilityCatalogueTest : public ::testing::Test
{
protected:
    static float Mana(const Data& data) { return data.wizard->mana; }
    // Drops the height, so that places can be compared exactly whatever height a unit stands at.
    static Vector3 Ground(const Data& data) { return Vector3(data.Position().x, 0.0f, data.Position().z); }
    Unit& Type(int unit) { return magic.battle.race.unit[static_cast<std::size_t>(unit)]; }
    Hero& HeroType() { return magic.battle.race.hero[0]; }
    std::vector<engine::Ref<Corpse>>& Corpses() { return magic.battle.controller.corpse; }
    // Declared before the two references below, which are bound to its members in the order of
    // declaration.
    MagicField magic;
    Contender& user = magic.user;
    Contender& computer = magic.computer;
};

// Attack modifiers, seen in a real fight with a hall that does not hit back: the hero strikes
// for 20 at 0.4 s and then every second.
class AttackModifierTest : public AbilityCatalogueTest
{
protected:
    // The two times add up to one strike a second, with the hit falling 0.4 s into each round:
    // 0.4, 1.4, 2.4 and so on.
    AttackModifierTest()
    {
        HeroType().attackTime = 0.4f;
        HeroType().attackBreak = 0.6f;
    }
    Data& Hall() { return magic.battle.MakeBuilding(computer, SmallBattle::hall, Vector3(14, 0, 10)); }
};
}

// The duration of 3.9 s counts as 3, and it is used up by hits, not by time. The value is 10 + 10
// * 1 = 20, which lifts a hit from 20 to 40, so the hall loses 120 + 40 = 160.
TEST_F(AttackModifierTest, HeavenlyJusticeStrengthensOneHitPerWholeSecondOfDuration)
{
    Data& hero = magic.MakeFightingHero(user, Vector3(12, 0, 10), {1, 1, 0, 0});
    Data& hall = Hall();
    Spell& justice = magic.NewSpell("Heavenly Justice", 10.0f, 10.0f); // 20 at level 1
    justice.duration = 3.9f;
    justice.mana = 50;

    magic.Cast(justice, hero, 1);
    EXPECT_FLOAT_EQ(Mana(hero), 50.0f);
    hero.attack->NewTarget(hall.gameObject());
    magic.Run(4.9f); // five hits: three of 40, two plain
    EXPECT_FLOAT_EQ(hall.health, 1000.0f - 3 * 40.0f - 2 * 20.0f);
    // Once the strengthened hits are spent, the attack is back to having no effect.
    EXPECT_EQ(hero.attack->attackEffect, Info::attackEffectNull);
}

TEST_F(AttackModifierTest, PassiveVampirismHealsByThePreviousHitAndCostsNothing)
{
    Data& hero = magic.MakeFightingHero(user, Vector3(12, 0, 10), {2, 0, 0, 0});
    Data& hall = Hall();
    Spell& vampirism = magic.NewSpell("Vampirism", 0.0f, 0.1f); // 0.2 at level 2
    vampirism.passive = true;
    vampirism.mana = 50;
    // The hero needs room to be healed: from 500 down to 400. Two of the three hits then give back
    // 0.2 * 20 = 4 each, for 408.
    hero.HealthState(-100.0f);

    // Passive spells are applied through ActivePassive and not cast; the 50 mana set above is not
    // charged.
    magic.Executor(user).ActivePassive(vampirism, hero, 0);
    hero.attack->NewTarget(hall.gameObject());
    magic.Run(2.5f); // hits at 0.4, 1.4 and 2.4 s: the first has no previous hit
    EXPECT_FLOAT_EQ(hero.health, 400.0f + 2 * 0.2f * 20.0f);
    EXPECT_FLOAT_EQ(Mana(hero), 100.0f);
}

// Overtiring takes the record's value even when its caster's level would change a spell value.
TEST_F(AbilityCatalogueTest, OvertiringWeakensTheTargetForItsDurationByTheRecordValue)
{
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 0, 0});
    Data& enemy = magic.MakeUnit(computer, SmallBattle::archer, Vector3(11, 0, 10));
    // With the level counted in, the value would be 0.3 + 0.2 = 0.5 and the multiplier 0.5; the
    // expected 0.7 comes from 0.3 alone.
    Spell& overtiring = magic.NewSpell("Overtiring", 0.3f, 0.2f);
    overtiring.duration = 15.0f;
    overtiring.mana = 60;

    magic.Cast(overtiring, hero, 1, MagicField::On(enemy));
    EXPECT_FLOAT_EQ(enemy.attack->damageMultiplier, 0.7f);
    EXPECT_FLOAT_EQ(Mana(hero), 40.0f);
    magic.Run(15.1f);
    // The tolerance allows for rounding when the multiplier is brought back.
    EXPECT_NEAR(enemy.attack->damageMultiplier, 1.0f, 1e-6f);
}

// The value is 0.1 + 0.2 * 2 = 0.5. It applies to the health the victim has left, 50 and not its
// full 100, so the hero gains 25 damage.
TEST_F(AbilityCatalogueTest, SacrificeDestroysEvenAnImmortalTargetAndLendsItsHealthForAWhile)
{
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 2, 0});
    Data& victim = magic.MakeUnit(user, SmallBattle::footman, Vector3(11, 0, 10));
    victim.HealthState(-50.0f);
    victim.ImmortalityEnable();
    Spell& sacrifice = magic.NewSpell("Sacrifice", 0.1f, 0.2f); // 0.5 at level 2
    sacrifice.duration = 20.0f;

    magic.Cast(sacrifice, hero, 2, MagicField::On(victim));
    EXPECT_TRUE(victim.destruction);
    EXPECT_FLOAT_EQ(hero.attack->additionalDamage, 25.0f);
    magic.Run(1.0f);
    ASSERT_EQ(Corpses().size(), 1u); // a footman leaves a corpse, however it died
    EXPECT_EQ(Corpses()[0]->contender.Get(), &user);
    // The total is now 20.5 s, past the 20 s for which the damage was lent.
    magic.Run(19.5f);
    EXPECT_FLOAT_EQ(hero.attack->additionalDamage, 0.0f);
}

// Ten heals of 3 in the one second of duration lift the unit from 50 to 80. Running for 2 s shows
// that the healing stops, as the unit would otherwise go on to gain more.
TEST_F(AbilityCatalogueTest, MercyHealsTheSpellValueTenTimesASecond)
{
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 0, 0});
    Data& wounded = magic.MakeUnit(user, SmallBattle::footman, Vector3(11, 0, 10));
    wounded.HealthState(-50.0f);
    Spell& mercy = magic.NewSpell("Mercy", 2.0f, 1.0f); // 3 at level 1
    mercy.duration = 1.0f;

    magic.Cast(mercy, hero, 1, MagicField::On(wounded));
    magic.Run(2.0f);
    EXPECT_FLOAT_EQ(wounded.health, 80.0f);
}

TEST_F(AbilityCatalogueTest, PurifiedLightHealsOnlyTheTeamButShowsOnAnyone)
{
    struct Case
    {
        const char* name;
        bool enemy;
        float health;  // after the cast, from 20: 200 healed up to the maximum
        float mana;    // of the caster, from 100
        const char* message;
    };
    // Each case gets its own field, so that messages, visuals and mana of the first cannot leak
    // into the second. For the enemy the visual appears although the cast is refused and not
    // charged.
    for (const Case& each : {Case{"friend", false, 100.0f, 25.0f, ""},
                             Case{"enemy", true, 20.0f, 100.0f, "Wrong team"}}) {
        SCOPED_TRACE(each.name);
        MagicField field;
        Data& hero = field.MakeHero(field.user, casterPlace, {1, 1, 1, 0});
        Data& aimed = field.MakeUnit(each.enemy ? field.computer : field.user, SmallBattle::footman, Vector3(12, 0, 10));
        aimed.HealthState(-80.0f);
        Spell& light = field.NewSpell("Purified Light", 100.0f, 100.0f);
        light.duration = 2.0f; // keeps the visual in sight
        light.mana = 75;

        field.Cast(light, hero, 2, MagicField::On(aimed));
        EXPECT_FLOAT_EQ(aimed.health, each.health);
        EXPECT_FLOAT_EQ(Mana(hero), each.mana);
        EXPECT_EQ(field.Message(), each.message);
        EXPECT_EQ(field.LiveCopies(MagicField::visualName), 1);
    }
}

// A target under Holy Shield cannot be put to sleep, yet it drops into its "death" pose and the
// cast is paid.
TEST_F(AbilityCatalogueTest, LastLullabySleepsForTheSpellValueUnlessTheTargetIsImmortal)
{
    for (const bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "plain");
        MagicField field;
        Data& hero = field.MakeHero(field.user, casterPlace);
        Data& target = field.MakeFightingHero(field.computer, Vector3(12, 0, 10));
        // The shield lasts at least 10 s, so it covers the whole time until the last check.
        if (shielded) {
            Spell& shield = field.NewSpell("Holy Shield", 10.0f);
            field.Cast(shield, target, 0);
        }
        Spell& lullaby = field.NewSpell("Last Lullaby", 3.0f, 2.0f); // 5 s at level 1
        lullaby.mana = 75;

        field.Cast(lullaby, hero, 0, MagicField::On(target));
        EXPECT_EQ(target.disabled, !shielded);
        // True in both rounds, from the shield in one and from the sleep itself in the other,
        // since a sleeping target is immortal too.
        EXPECT_TRUE(target.immortality);
        EXPECT_EQ(target.movement->animation->clip(), "death");
        EXPECT_FLOAT_EQ(Mana(hero), 25.0f);
        field.Run(5.1f);
        // The plain target has woken after its 5 s; the shielded one was not disabled in the first
        // place.
        EXPECT_FALSE(target.disabled);
    }
}

// The tapped unit died while the caster was on its way: nothing happens and nothing is paid.
TEST_F(AbilityCatalogueTest, TargetUnitHandlerRefusesAUnitThatDied)
{
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 0, 0});
    Data& dying = magic.MakeUnit(user, SmallBattle::footman, Vector3(12, 0, 10));
    Spell& mercy = magic.NewSpell("Mercy", 2.0f, 1.0f);
    mercy.mana = 80;
    // Destroyed before the cast, so the handler finds a target that is set but already dead. The
    // slot stays unused as well, so the spell can be cast again at once.
    dying.Destruction(nullptr);

    magic.Cast(mercy, hero, 1, MagicField::On(dying));
    EXPECT_EQ(magic.Message(), "No target");
    EXPECT_FLOAT_EQ(Mana(hero), 100.0f);
    EXPECT_FALSE(hero.wizard->IsUsed(1));
}

// Enemies count within the range less their own size (0.3): 2.7 from the point.
TEST_F(AbilityCatalogueTest, BloodyPallMovesTheCasterAndHurtsEnemiesAroundThePoint)
{
    // The caster starts far from the point, so that finding it exactly there proves the move. Of
    // the two enemies, one stands at 2.6 and one at 2.8 from the point; the friend, at 1, is well
    // inside but not hurt.
    Data& hero = magic.MakeHero(user, Vector3(5, 0, 5), {1, 1, 1, 1});
    const Vector3 point(20, 0, 20);
    Data& near = magic.MakeUnit(computer, SmallBattle::footman, Vector3(22.6f, 0, 20));
    Data& beyond = magic.MakeUnit(computer, SmallBattle::footman, Vector3(22.8f, 0, 20));
    Data& friendly = magic.MakeUnit(user, SmallBattle::footman, Vector3(20, 0, 21));
    Spell& pall = magic.NewSpell("Bloody Pall", 20.0f, 20.0f); // 40 at level 1
    pall.range = 3;
    pall.mana = 60;

    magic.Cast(pall, hero, 3, MagicField::At(point));
    EXPECT_EQ(Ground(hero), point);
    EXPECT_FLOAT_EQ(near.health, 60.0f);
    EXPECT_FLOAT_EQ(beyond.health, 100.0f);
    EXPECT_FLOAT_EQ(friendly.health, 100.0f);
    EXPECT_FLOAT_EQ(Mana(hero), 40.0f);
}

// Judgement Day strikes within 1.5 of the point (1.2 for a footman), whatever its range.
TEST_F(AbilityCatalogueTest, JudgementDayStrikesCloseToThePointWhateverItsRange)
{
    // The two enemies stand 1.1 and 1.3 from the point, on either side of 1.2. A range of 10 would
    // take in both, so the spared one shows that the range is not used for the strike.
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 1, 1});
    const Vector3 point(20, 0, 20);
    Data& struck = magic.MakeUnit(computer, SmallBattle::footman, Vector3(21.1f, 0, 20));
    Data& spared = magic.MakeUnit(computer, SmallBattle::footman, Vector3(21.3f, 0, 20));
    Spell& judgement = magic.NewSpell("Judgement Day", 0.25f); // 50 damage
    judgement.range = 10;
    judgement.duration = 40.0f;

    magic.Cast(judgement, hero, 3, MagicField::At(point));
    EXPECT_FLOAT_EQ(struck.health, 50.0f);
    EXPECT_FLOAT_EQ(spared.health, 100.0f);
}

// Summons join the caster's side for free, strengthened by the spell value, and die when the
// duration is over.
TEST_F(AbilityCatalogueTest, SummonsServeTheCasterStrengthenedForTheDuration)
{
    // The value is 0.25 + 0.125 * 2 = 0.5. It raises health by half, so 300 becomes 450 for the
    // Glutton, and adds half the type's damage as a bonus, here 10.
    struct Case
    {
        const char* ability;
        const char* unit;
        float health; // the type's, times 1 + spell value
        float extraDamage;
    };
    for (const Case& each : {Case{"Judgement Day", "Glutton", 300.0f * 1.5f, 20.0f * 0.5f},
                             Case{"Water Elemental", "Water Elemental", 200.0f * 1.5f, 16.0f * 0.5f}}) {
        SCOPED_TRACE(each.ability);
        MagicField field;
        Data& hero = field.MakeHero(field.user, casterPlace, {2, 0, 0, 0});
        Spell& summon = field.NewSpell(each.ability, 0.25f, 0.125f); // 0.5 at level 2
        summon.duration = 40.0f;
        // Remembered so that the later comparison shows the summon takes up no food.
        const int food = field.user.resources.food;
        const Vector3 point(20, 0, 20);

        field.Cast(summon, hero, 0, MagicField::At(point));
        ASSERT_EQ(MagicField::UnitsOf(field.user, each.unit).size(), 1u);
        const Data* summoned = MagicField::UnitsOf(field.user, each.unit).front();
        EXPECT_EQ(Ground(*summoned), point);
        EXPECT_FLOAT_EQ(summoned->health, each.health);
        EXPECT_FLOAT_EQ(summoned->attack->additionalDamage, each.extraDamage);
        EXPECT_EQ(field.user.resources.food, food);
        // Just before the end of the 40 s; the next 0.2 s carry it over.
        field.Run(39.9f);
        EXPECT_EQ(MagicField::UnitsOf(field.user, each.unit).size(), 1u);
        field.Run(0.2f);
        EXPECT_TRUE(MagicField::UnitsOf(field.user, each.unit).empty());
    }
}

// A race without the unit to summon refuses before anything happens.
TEST_F(AbilityCatalogueTest, SummonOfAUnitTheRaceLacksIsRefusedAndCostsNothing)
{
    struct Case
    {
        const char* ability;
        int missing;
        const char* message;
    };
    for (const Case& each : {Case{"Judgement Day", MagicField::glutton, "No Glutton to summon"},
                             Case{"Water Elemental", MagicField::waterElemental, "No Water Elemental to summon"},
                             Case{"Necromancy", MagicField::skeleton, "No Skeleton to summon"}}) {
        SCOPED_TRACE(each.ability);
        MagicField field;
        // The unit to summon is looked up by name, so renaming the type is enough to make the race
        // lack it.
        field.battle.race.unit[static_cast<std::size_t>(each.missing)].Name = "Pudding";
        // One scene serves all three spells: the enemy stands on the tapped point, where Judgement
        // Day would hurt it, and the corpse lies 1 from the caster, where Necromancy would use it.
        // The missing unit is then the only reason left to refuse.
        Data& hero = field.MakeHero(field.user, casterPlace, {1, 1, 1, 1});
        Data& enemy = field.MakeUnit(field.computer, SmallBattle::footman, Vector3(12, 0, 10));
        field.MakeCorpse(field.computer, SmallBattle::footman, Vector3(11, 0, 10));
        Spell& summon = field.NewSpell(each.ability, 0.25f);
        summon.range = 8;
        summon.duration = 40.0f;
        summon.mana = 75;

        field.Cast(summon, hero, 3, MagicField::At(enemy.Position()));
        EXPECT_EQ(field.Message(), each.message);
        EXPECT_FLOAT_EQ(Mana(hero), 100.0f);
        // Unhurt, with the corpse still there and no visual: the check for the unit has to come
        // before strike, corpse and visual, or a refused cast would leave half its effect.
        EXPECT_FLOAT_EQ(enemy.health, 100.0f);
        EXPECT_EQ(field.battle.controller.corpse.size(), 1u);
        EXPECT_EQ(field.LiveCopies(MagicField::visualName), 0);
    }
}

// The range of 4 is shortened by the unit's size of 0.3 to 3.7, and the friends stand at 3.6 and
// 3.8. The enemy is wounded as well and stands within reach, so its unchanged 50 shows that the
// side is checked.
TEST_F(AbilityCatalogueTest, HealGroupHealsFriendsAroundThePointByTheRecordValue)
{
    Data& caster = magic.MakeCaster(user, casterPlace);
    const Vector3 point(20, 0, 20);
    Data& inside = magic.MakeUnit(user, SmallBattle::footman, Vector3(23.6f, 0, 20));
    Data& outside = magic.MakeUnit(user, SmallBattle::footman, Vector3(23.8f, 0, 20));
    Data& enemy = magic.MakeUnit(computer, SmallBattle::footman, Vector3(20, 0, 21));
    for (Data* each : {&inside, &outside, &enemy})
        each->HealthState(-50.0f);
    Ability& heal = magic.NewAbility("Heal Group");
    heal.value = 30.0f;
    heal.range = 4;

    magic.Cast(heal, caster, 1, MagicField::At(point));
    EXPECT_FLOAT_EQ(inside.health, 80.0f);
    EXPECT_FLOAT_EQ(outside.health, 50.0f);
    EXPECT_FLOAT_EQ(enemy.health, 50.0f);
}

// The friends stand 7.6 and 7.8 from the caster, on either side of the reach. Immortality has not
// begun at 3.2 s and is there at 3.4 s; with its 6 s it is over by the last check at 9.4 s.
TEST_F(AbilityCatalogueTest, DivineProtectionMakesFriendsAroundImmortalOnlyAfterItsDelay)
{
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 1, 1});
    Data& inside = magic.MakeUnit(user, SmallBattle::footman, Vector3(17.6f, 0, 10));
    Data& outside = magic.MakeUnit(user, SmallBattle::footman, Vector3(17.8f, 0, 10));
    Data& enemy = magic.MakeUnit(computer, SmallBattle::footman, Vector3(11, 0, 10));
    Spell& protection = magic.NewSpell("Divine Protection", 4.0f, 2.0f); // 6 s at level 1

    magic.Cast(protection, hero, 3);
    EXPECT_NE(hero.gameObject().Find(MagicField::visualName), nullptr); // the visual comes at once
    EXPECT_NE(inside.gameObject().Find(MagicField::visualName), nullptr);
    magic.Run(3.2f);
    EXPECT_FALSE(hero.immortality);
    EXPECT_FALSE(inside.immortality);
    magic.Run(0.2f);
    EXPECT_TRUE(hero.immortality);
    EXPECT_TRUE(inside.immortality);
    EXPECT_FALSE(outside.immortality);
    EXPECT_FALSE(enemy.immortality);
    magic.Run(6.0f); // ends at 9.292 s
    EXPECT_FALSE(hero.immortality);
    EXPECT_FALSE(inside.immortality);
}

// 4.7 + 1.0 = 5.7, of which only the whole part counts, so the armor goes from 3 to 8 and not to
// 9. After the duration the same amount has to come off again.
TEST_F(AbilityCatalogueTest, FrozenShieldRaisesArmorByTheWholeSpellValueForItsDuration)
{
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 1, 0});
    Spell& shield = magic.NewSpell("Frozen Shield", 4.7f, 1.0f); // 5.7 at level 1
    shield.duration = 20.0f;

    magic.Cast(shield, hero, 2);
    EXPECT_EQ(hero.Armor(), 3 + 5);
    magic.Run(20.1f);
    EXPECT_EQ(hero.Armor(), 3);
}

// The length comes from the value, 2 + 2 * 1 = 4 s; no duration is set here. The checks fall at
// 3.9 and 4.1 s.
TEST_F(AbilityCatalogueTest, HolyShieldKeepsTheCasterImmortalForTheSpellValue)
{
    Data& hero = magic.MakeHero(user, casterPlace);
    Spell& shield = magic.NewSpell("Holy Shield", 2.0f, 2.0f); // 4 s at level 1

    magic.Cast(shield, hero, 0);
    EXPECT_TRUE(hero.immortality);
    magic.Run(3.9f);
    EXPECT_TRUE(hero.immortality);
    magic.Run(0.2f);
    EXPECT_FALSE(hero.immortality);
}

// Ten ticks a second for one second, the first at once. Drained units call for help and walk
// towards the caster, so the reach is seen at the first tick.
TEST_F(AbilityCatalogueTest, SuckingTheLifeDrainsEnemiesAroundTheCasterEveryTick)
{
    // The enemies stand 2.6 and 2.8 away, around the limit of 3 - 0.3 = 2.7. The first tick takes
    // 2 from the nearer one at once, and all ten take 20, which leaves 80.
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 0, 0});
    Data& inside = magic.MakeUnit(computer, SmallBattle::footman, Vector3(12.6f, 0, 10));
    Data& outside = magic.MakeUnit(computer, SmallBattle::footman, Vector3(12.8f, 0, 10));
    Data& friendly = magic.MakeUnit(user, SmallBattle::footman, Vector3(11, 0, 10));
    Spell& sucking = magic.NewSpell("Sucking The Life", 1.0f, 1.0f); // 2 a tick at level 1
    sucking.duration = 1.0f;
    sucking.range = 3;

    magic.Cast(sucking, hero, 1);
    EXPECT_FLOAT_EQ(inside.health, 98.0f);
    // Has to be checked before time runs, while the unit still stands where it was placed.
    EXPECT_FLOAT_EQ(outside.health, 100.0f);
    magic.Run(1.5f);
    EXPECT_FLOAT_EQ(inside.health, 80.0f);
    EXPECT_FLOAT_EQ(friendly.health, 100.0f);
}

// Cast as the user does it: a command without target goes to the selected caster at once.
TEST_F(AbilityCatalogueTest, SelfSacrificeTradesAQuarterOfHealthForManaUnlessRefused)
{
    struct Case
    {
        const char* name;
        float health; // of 500
        float mana;
        float healthAfter;
        float manaAfter;
        const char* message;
    };
    // A quarter of 500 is 125. Having exactly that is enough and leaves the hero at 0 health but
    // not destroyed. Its mana goes to 40 + 80 - 10 = 110, above the 100 that counts as full, and
    // is not cut back.
    const Case cases[] = {
        {"ExactlyAQuarter", 125.0f, 40.0f, 0.0f, 40.0f + 80.0f - 10.0f, ""},
        {"BelowAQuarter", 124.0f, 40.0f, 124.0f, 40.0f, "Not enough HP"},
        {"FullMana", 500.0f, 100.0f, 500.0f, 100.0f, "Full mana"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MagicField field;
        Data& hero = field.MakeHero(field.user, casterPlace, {1, 1, 1, 1}, each.mana);
        hero.HealthState(each.health - 500.0f);
        Spell& sacrifice = field.NewSpell("Self Sacrifice", 50.0f, 30.0f); // 80 at level 1
        sacrifice.indicated = false;
        sacrifice.mana = 10;
        sacrifice.cooldown = 30.0f;
        // The spell stands at index 3 because the command position is also the slot whose level
        // and cooldown flag are used.
        field.user.capability = {nullptr, nullptr, nullptr, &sacrifice};
        field.user.ArmySelection(SmallBattle::Pick({&hero}));

        field.user.CapabilityBeginning(3);
        EXPECT_FLOAT_EQ(hero.health, each.healthAfter);
        EXPECT_FALSE(hero.destruction);
        EXPECT_FLOAT_EQ(Mana(hero), each.manaAfter);
        EXPECT_EQ(field.Message(), each.message);
        // The cooldown flag must be set exactly when no refusal was shown.
        EXPECT_EQ(hero.wizard->IsUsed(3), std::string(each.message).empty());
    }
}

// Regeneration is 1 plus half the spell level: 1.5 at level 1, so two ticks lift the mana from 50
// to 53. At level 3 it becomes 1 + 1.5 = 2.5. Adding to the earlier bonus instead of replacing it
// would give 3, so applying the spell again must not stack.
TEST_F(AbilityCatalogueTest, PowerOfKnowlegdeFollowsTheSpellLevelAtEveryApplication)
{
    Data& hero = magic.MakeHero(user, casterPlace, {1, 0, 1, 0}, 50.0f);
    Spell& knowledge = magic.NewSpell("Power Of Knowlegde", 0.0f, 0.5f);
    knowledge.passive = true;
    AbilitiesMethod& executor = magic.Executor(user);

    executor.ActivePassive(knowledge, hero, 2);
    magic.Run(2.05f);
    EXPECT_FLOAT_EQ(Mana(hero), 53.0f); // 1.5 a second
    hero.GetSpellcaster()->heroStat->spellLevel[2] = 3;
    executor.ActivePassive(knowledge, hero, 2);
    EXPECT_FLOAT_EQ(hero.wizard->regeneration, 2.5f);
}

// Raises the spell value's whole part of the caster's own corpses, the oldest first; the
// enemy's corpse, listed before them all, is left alone.
TEST_F(AbilityCatalogueTest, ResurrectionRaisesTheOldestOwnCorpsesUpToTheSpellValue)
{
    struct Case
    {
        int corpses;
        int raised;
    };
    // The value of 2.7 allows two. The first case has more corpses than that, the second fewer,
    // where the number of corpses becomes the limit.
    for (const Case& each : {Case{5, 2}, Case{1, 1}}) {
        SCOPED_TRACE(each.corpses);
        MagicField field;
        Data& hero = field.MakeHero(field.user, casterPlace, {1, 1, 1, 0});
        field.MakeCorpse(field.computer, SmallBattle::footman, Vector3(10.5f, 0, 10));
        // Listed in the order the corpses are made. The fourth lies nearer to the caster than the
        // second, so raising the nearest first would give other places than the ones expected.
        const std::vector<Vector3> places{{11, 0, 10}, {12, 0, 10}, {10, 0, 12}, {9, 0, 10}, {10, 0, 8}};
        for (int i = 0; i < each.corpses; ++i)
            field.MakeCorpse(field.user, SmallBattle::footman, places[static_cast<std::size_t>(i)]);
        Spell& resurrection = field.NewSpell("Resurrection", 1.7f, 1.0f); // 2.7 at level 1
        resurrection.range = 6;
        resurrection.duration = 1.0f; // keeps the visuals in sight
        // Raised units are added at the end of the army, so its size before the cast is the index
        // of the first newcomer.
        const std::size_t army = field.user.armyUnit.size();
        const int food = field.user.resources.food;

        field.Cast(resurrection, hero, 2);
        ASSERT_EQ(field.user.armyUnit.size(), army + static_cast<std::size_t>(each.raised));
        for (int i = 0; i < each.raised; ++i)
            EXPECT_EQ(Ground(*field.user.armyUnit[army + static_cast<std::size_t>(i)]), places[static_cast<std::size_t>(i)]);
        // Unlike summons, raised footmen take up food again, 2 each.
        EXPECT_EQ(field.user.resources.food, food + 2 * each.raised);
        // The enemy's corpse and those beyond the value remain: 1 + 5 - 2 = 4 in the first case.
        EXPECT_EQ(field.battle.controller.corpse.size(), static_cast<std::size_t>(1 + each.corpses - each.raised));
        // After the cast the executor's target is left at the last corpse raised, not at a tapped
        // point.
        EXPECT_EQ(field.Executor(field.user).target.point, places[static_cast<std::size_t>(each.raised - 1)]);
        EXPECT_EQ(field.LiveCopies(MagicField::visualName), each.raised);
        EXPECT_FLOAT_EQ(Mana(hero), 100.0f - static_cast<float>(resurrection.mana));
    }
}

// "Within range" is strictly closer for corpses: one lying exactly at the range is not found.
TEST_F(AbilityCatalogueTest, CorpseHandlersIgnoreACorpseExactlyAtRangeAndCostNothing)
{
    struct Case
    {
        const char* ability;
        bool own;
        const char* message;
    };
    for (const Case& each : {Case{"Resurrection", true, "Lack of ally dead bodies"}, Case{"Necromancy", false, "Lack of dead bodies"}}) {
        SCOPED_TRACE(each.ability);
        MagicField field;
        Data& hero = field.MakeHero(field.user, casterPlace, {1, 1, 1, 0});
        // Exactly 6 from the caster with a range of 6. The owner suits each spell's message, so
        // that the distance alone is what rules the corpse out.
        field.MakeCorpse(each.own ? field.user : field.computer, SmallBattle::footman, casterPlace + Vector3(6, 0, 0));
        Spell& spell = field.NewSpell(each.ability, 3.0f);
        spell.range = 6;
        spell.mana = 75;

        field.Cast(spell, hero, 2);
        EXPECT_EQ(field.Message(), each.message);
        EXPECT_FLOAT_EQ(Mana(hero), 100.0f);
        EXPECT_EQ(field.battle.controller.corpse.size(), 1u);
    }
}

TEST_F(AbilityCatalogueTest, NecromancyTurnsTheOldestCorpseOfAnySideIntoTheCastersSkeleton)
{
    Data& caster = magic.MakeCaster(user, casterPlace);
    const Vector3 enemyCorpse(12, 0, 10);
    // Made first and therefore the oldest, but farther away than the user's own at 1. The skeleton
    // must appear here, which rules out both a choice by distance and a preference for own
    // corpses.
    magic.MakeCorpse(computer, SmallBattle::footman, enemyCorpse);
    magic.MakeCorpse(user, SmallBattle::footman, Vector3(11, 0, 10));
    Ability& necromancy = magic.NewAbility("Necromancy");
    necromancy.range = 8;
    necromancy.duration = 30.0f;
    necromancy.value = 2.0f; // not a strength: skeletons come as their type makes them

    magic.Cast(necromancy, caster, 1);
    const std::vector<Data*> skeletons = MagicField::UnitsOf(user, "Skeleton");
    ASSERT_EQ(skeletons.size(), 1u);
    const Data* skeleton = skeletons.front();
    EXPECT_EQ(Ground(*skeleton), enemyCorpse);
    EXPECT_FLOAT_EQ(skeleton->health, 80.0f);
    EXPECT_FLOAT_EQ(skeleton->attack->additionalDamage, 0.0f);
    // One corpse is used up, and the one left is the user's.
    ASSERT_EQ(Corpses().size(), 1u);
    EXPECT_EQ(Corpses()[0]->contender.Get(), &user);
    magic.Run(30.1f);
    EXPECT_TRUE(MagicField::UnitsOf(user, "Skeleton").empty());
}

// Each level adds 14 % of the base damage, not of the current bonus.
TEST_F(AbilityCatalogueTest, DamageResearchAddsAShareOfEachTypesBaseDamage)
{
    // The footman's base damage of 10 gives 1.4 a level, so 2.8 after two; counted on the raised
    // damage, the second level would add 1.596. The archer's 8 gives 2.24. The hall and the other
    // side have groups of their own and must stay at 0.
    AbilitiesMethod& executor = magic.Executor(user);
    ASSERT_TRUE(executor.Call("DamageLv1"));
    ASSERT_TRUE(executor.Call("DamageLv2"));
    EXPECT_NEAR(user.upgrade[static_cast<std::size_t>(Type(SmallBattle::footman).groupId)].damage, 2.8f, 1e-5f);
    EXPECT_NEAR(user.upgrade[static_cast<std::size_t>(Type(SmallBattle::archer).groupId)].damage, 2.24f, 1e-5f);
    EXPECT_FLOAT_EQ(user.upgrade[static_cast<std::size_t>(magic.battle.race.building[SmallBattle::hall].groupId)].damage, 0.0f);
    EXPECT_FLOAT_EQ(computer.upgrade[static_cast<std::size_t>(Type(SmallBattle::footman).groupId)].damage, 0.0f);
}
