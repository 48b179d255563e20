/*
 * Checks how heroes earn experience, gain levels, are trained and return after death. Progress
 * sits in a HeroStat kept by the side's Contender, not in the hero's body, so a test can hold on
 * to the record while bodies come and go. KillNear supplies the kills, and LevelUp first sets the
 * experience so that one such kill completes a level. Sanctuary adds ordering and training at a
 * hall with running game time, and ShippedBattle repeats the record checks on the shipped data.
 */
#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Hero.h"
#include "core/HeroUpgrade.h"
#include "core/Info.h"
#include "core/Race.h"
#include "core/Spell.h"
#include "core/Upgrade.h"
#include "engine/AppServices.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "magic/HeroStat.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "support/EconomyBattle.h"
#include "support/SmallBattle.h"
#include "units/Fabrication.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Health changes are signed, so a loss is negative. The amount is far beyond the health of any
// hero set up here.
constexpr float lethal = -100000.0f;
const Vector3 heroAt(10, 0, 10);

// A computer footman dies at `at` by `killer`'s hand.
void KillNear(SmallBattle& battle, Data& killer, Vector3 at)
{
    // The victim is on the computer's side, so the kill brings experience only when the killer
    // belongs to the user's side.
    battle.MakeUnit(battle.computer, SmallBattle::footman, at).Health(&killer, lethal, true);
}

// The kill that completes the hero's current level.
void LevelUp(SmallBattle& battle, Data& hero)
{
    // A level is complete at 200 * level + 200, and a kill brings 120. At level 1 this sets 280,
    // and the kill makes it exactly 400: level 2 with nothing left over. The footman dies 2 units
    // from the hero, well inside the range for experience. It has no use at level 10, where kills
    // bring nothing.
    HeroStat& record = *hero.GetSpellcaster()->heroStat;
    record.exp = 200 * record.level + 200 - 120;
    KillNear(battle, hero, hero.Position() + Vector3(2, 0, 0));
}

// The tiny race's Paladin (health 500, armor 3, damage 20) gains 60 health, 1 armor and 2.4
// damage a level; spells come in the fixed cycle.
TEST(HeroTest, EachLevelBringsItsSpellLevelsAndBonuses)
{
    struct Row
    {
        int level;
        std::array<int, 4> spellLevel;
    };
    // Levels 1 to 3 teach spells 0, 1 and 2, and levels 4 to 6 raise them in the same order. Level
    // 7 gives spell 3 its single level, and levels 8 to 10 raise the first three again.
    const Row table[] = {
        {2, {1, 1, 0, 0}}, {3, {1, 1, 1, 0}}, {4, {2, 1, 1, 0}}, {5, {2, 2, 1, 0}}, {6, {2, 2, 2, 0}},
        {7, {2, 2, 2, 1}}, {8, {3, 2, 2, 1}}, {9, {3, 3, 2, 1}}, {10, {3, 3, 3, 1}},
    };
    SmallBattle battle;
    Data& hero = battle.MakeHero(battle.user, heroAt);
    const Spellcaster& spellcaster = *hero.GetSpellcaster();
    const HeroStat& record = *spellcaster.heroStat;
    const HeroUpgrade heroUpgrade;
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.spellLevel, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_FALSE(heroUpgrade.Check(hero));

    for (const Row& row : table) {
        SCOPED_TRACE(row.level);
        // A hero at full health could not show whether a level adds 60 or fills up to the new
        // maximum. From 500, for example, it drops to 300 and must reach 360, not 560.
        hero.HealthState(-200.0f);
        const float wounded = hero.health;
        LevelUp(battle, hero);
        // Bonuses add up from level 1, so the checks below compare totals and not the last step
        // alone.
        const int gained = row.level - 1;
        EXPECT_EQ(record.level, row.level);
        EXPECT_EQ(record.exp, 0);
        EXPECT_EQ(record.spellLevel, row.spellLevel);
        for (int id = 0; id < 4; ++id)
            EXPECT_EQ(spellcaster.IsSpellUnlocked(id), row.spellLevel[static_cast<std::size_t>(id)] > 0) << id;
        // One per level gained and never spent here. HeroUpgrade's check, false at level 1, is
        // true as long as some are left.
        EXPECT_EQ(record.unused, gained);
        EXPECT_TRUE(heroUpgrade.Check(hero));
        EXPECT_EQ(hero.HealthMax(), 500 + 60 * gained);
        EXPECT_FLOAT_EQ(hero.health, wounded + 60.0f); // healed after the maximum grew
        EXPECT_EQ(hero.Armor(), 3 + gained);
        EXPECT_NEAR(hero.upgrade->damage, 2.4f * static_cast<float>(gained), 1e-4f);
    }

    // LevelUp is not used here because it would write experience into the record itself.
    KillNear(battle, hero, heroAt + Vector3(2, 0, 0));
    EXPECT_EQ(record.level, 10);
    EXPECT_EQ(record.exp, 0); // no experience at the top level
}

// Whole bonuses are truncated; the damage bonus is not.
TEST(HeroTest, ALevelsBonusesFollowTheHerosOwnStats)
{
    struct Case
    {
        int health, armor;
        float damage;
        int healthBonus, armorBonus;
        float damageBonus;
    };
    // The health and damage rows fit 12% of the hero's own value: 655 gives 78.6, kept as 78,
    // while 22 damage gives 2.64 in full. The armor rows fit one plus a tenth: 39 gives 4.9, kept
    // as 4.
    const Case cases[] = {
        {500, 3, 20.0f, 60, 1, 2.4f},
        {655, 30, 22.0f, 78, 4, 2.64f},
        {800, 39, 28.0f, 96, 4, 3.36f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        SmallBattle battle;
        // The stats are set on the hero type before its body is made. Each case has a battle of
        // its own, so the changed type does not reach the next one.
        Hero& paladin = battle.race.hero[0];
        paladin.health = c.health;
        paladin.armor = c.armor;
        paladin.damage = c.damage;
        Data& hero = battle.MakeHero(battle.user, heroAt);
        LevelUp(battle, hero);
        EXPECT_EQ(hero.upgrade->health, c.healthBonus);
        EXPECT_EQ(hero.upgrade->armor, c.armorBonus);
        EXPECT_NEAR(hero.upgrade->damage, c.damageBonus, 1e-4f);
    }
}

TEST(HeroTest, AKillGivesOneHundredTwentyAndRaisesAtMostOneLevel)
{
    struct Case
    {
        int level, exp;
        int levelAfter, expAfter;
    };
    // Level 1 needs 400: 279 + 120 = 399 falls one short, and 360 + 120 = 480 leaves 80. From 2000
    // the remaining 1720 would also cover level 2's 600, yet only one level is gained. At level 9,
    // 1880 + 120 meets the 2000 exactly, and at level 10 the experience is left as it was.
    const Case cases[] = {
        {1, 279, 1, 399},
        {1, 360, 2, 80},
        {1, 2000, 2, 1720},
        {9, 1880, 10, 0},
        {10, 500, 10, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.exp);
        SmallBattle battle;
        Data& hero = battle.MakeHero(battle.user, heroAt);
        HeroStat& record = battle.user.heroStat.front();
        record.level = c.level;
        record.exp = c.exp;
        KillNear(battle, hero, heroAt + Vector3(3, 0, 0));
        EXPECT_EQ(record.level, c.levelAfter);
        EXPECT_EQ(record.exp, c.expAfter);
    }
}

// The user's hero stands at (10, 0, 10); a user footman far away does the killing.
TEST(HeroTest, ExperienceComesOnlyFromEnemyDeathsNearALivingHero)
{
    enum class Death { byUser, byComputer, byNobody };
    struct Case
    {
        const char* name;
        bool victimIsEnemy;
        Vector3 victimAt;
        Death death;
        bool heroDying;
        int exp;
    };
    // The range is measured on the ground and excludes its limit. An offset of 9 and 12 is exactly
    // 15 and brings nothing. The victim 12 up and 14 away is about 18.4 off in a straight line but
    // only 14 on the ground, so it counts.
    const Case cases[] = {
        {"enemy within 15", true, Vector3(10, 0, 24.9f), Death::byUser, false, 120},
        {"enemy within 15 on the ground, high above", true, Vector3(10, 12, 24), Death::byUser, false, 120},
        {"enemy at exactly 15", true, Vector3(19, 0, 22), Death::byUser, false, 0},
        {"enemy nobody killed", true, Vector3(12, 0, 10), Death::byNobody, false, 0},
        {"own unit the side killed itself", false, Vector3(12, 0, 10), Death::byUser, false, 0},
        {"own unit the enemy killed", false, Vector3(12, 0, 10), Death::byComputer, false, 0},
        {"enemy beside a dying hero", true, Vector3(12, 0, 10), Death::byUser, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallBattle battle;
        Data& hero = battle.MakeHero(battle.user, heroAt);
        const HeroStat& record = battle.user.heroStat.front();
        // Both killers stand more than 15 from the hero, which shows that the victim's distance
        // counts and not the killer's, and that the hero need not strike the blow.
        Data& userKiller = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(35, 0, 35));
        Data& computerKiller = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(35, 0, 5));
        Data& victim = battle.MakeUnit(c.victimIsEnemy ? battle.computer : battle.user, SmallBattle::footman, c.victimAt);
        // No frame runs between this and the kill, so the hero is dying but has not yet been
        // cleared away by a later frame.
        if (c.heroDying)
            hero.Death();
        Data* killer = c.death == Death::byUser ? &userKiller : c.death == Death::byComputer ? &computerKiller : nullptr;
        victim.Health(killer, lethal, true);
        EXPECT_EQ(record.exp, c.exp);
    }
}

TEST(HeroTest, EveryHeroOfTheKillersSideNearTheVictimGains)
{
    SmallBattle battle;
    Hero& mage = battle.AddHeroType("Mage");
    Data& paladin = battle.MakeHero(battle.user, Vector3(10, 0, 10));
    Data& wizard = battle.MakeHero(battle.user, mage, Vector3(10, 0, 20));
    const HeroStat& paladinRecord = *paladin.GetSpellcaster()->heroStat;
    const HeroStat& mageRecord = *wizard.GetSpellcaster()->heroStat;
    ASSERT_EQ(battle.user.heroStat.size(), 2u);

    // The victim lies 5 from both heroes. Each gets the full 120; it is not split between them,
    // and the hero that did not kill gains as much.
    KillNear(battle, paladin, Vector3(10, 0, 15));
    EXPECT_EQ(paladinRecord.exp, 120);
    EXPECT_EQ(mageRecord.exp, 120);
    KillNear(battle, paladin, Vector3(10, 0, 5)); // exactly 15 from the mage
    EXPECT_EQ(paladinRecord.exp, 240);
    EXPECT_EQ(mageRecord.exp, 120);
}

// A user side rich enough for any hero, training at one selected hall, with a second hero type
// ("Mage") beside the tiny race's Paladin. The Paladin's one spell is passive: it sets the
// mana regeneration to its value plus 1.
class Sanctuary
{
public:
    Sanctuary()
    {
        // List price of 450 gold and 150 wood, 4 food and 50 s of training, unlike the Paladin's,
        // so the stock shows which hero was paid for.
        mage.buildingInfo = BuildingInfo(450, 150, 4, 50.0f);
        Spell knowledge;
        knowledge.Name = "Power Of Knowlegde";
        knowledge.passive = true;
        // The spell is worth 1 + 0.5 * its level, so with the added 1 the mana regeneration is 2.5
        // at spell level 1 and 3 at level 2.
        knowledge.value = 1.0f;
        knowledge.levelBonus = 0.5f;
        paladin.spell = {knowledge};
        hall = &economy.MakeBuilding(user, SmallBattle::hall, Vector3(10, 0, 10));
        user.resources = Price(5000, 1000);
        user.FoodLimit(50);
        EconomyBattle::Select(user, {hall});
    }

    // The living entity of that type on the user's side, or null.
    Data* Living(const Hero& type) const
    {
        // A body can be on its way out while still in the list, so one that is null or being
        // destroyed must not pass for a living hero.
        for (const engine::Ref<Data>& unit : user.armyUnit)
            if (unit && !unit->destruction && unit->statistic == &type)
                return unit.Get();
        return nullptr;
    }
    // Bought and trained at the hall; the frame it appears in is the last one run.
    Data& Train(Hero& type)
    {
        economy.Order(user, type);
        // At most 1000 runs of 0.1 s, or 100 s, which is more than the Paladin's 60 s or the
        // Mage's 50 s. A refused order therefore ends in the exception below and not in an endless
        // loop.
        for (int frame = 0; frame < 1000 && !Living(type); ++frame)
            economy.battle.Run(0.1f);
        if (Data* hero = Living(type))
            return *hero;
        throw std::runtime_error(type.Name + " was never trained"); // fails the test, not the run
    }
    void ExpectStock(int gold, int wood) const
    {
        EXPECT_EQ(user.resources.gold, gold);
        EXPECT_EQ(user.resources.wood, wood);
    }

    // Has to stay the first member: members are initialized in the order of declaration, and the
    // references below are bound to parts of it.
    EconomyBattle economy;
    Contender& user = economy.battle.user;
    Hero& paladin = economy.battle.race.hero[0]; // list price 500 gold, 200 wood, food 5, 60 s
    Hero& mage = economy.battle.AddHeroType("Mage"); // before any entity exists
    Data* hall = nullptr;
};

TEST(HeroTest, OneHeroInTrainingAndOneOfEachTypeAliveWithTheFirstOneCheap)
{
    Sanctuary sanctuary;
    Data& hall = *sanctuary.hall;
    Hero& paladin = sanctuary.paladin;
    Hero& mage = sanctuary.mage;
    EXPECT_TRUE(paladin.Check(hall));
    // The side's first hero costs 150 gold and no wood. Cancelling gives that back and does not
    // use up the low price, since the next order pays 150 again.
    sanctuary.economy.Order(sanctuary.user, paladin);
    sanctuary.ExpectStock(4850, 1000);
    EXPECT_FALSE(paladin.Check(hall));
    EXPECT_FALSE(mage.Check(hall)); // one hero in training per side, whatever its type
    hall.fabrication->ProductionCancel(0);
    sanctuary.ExpectStock(5000, 1000);
    EXPECT_TRUE(mage.Check(hall));

    Data& first = sanctuary.Train(paladin);
    sanctuary.ExpectStock(4850, 1000);
    EXPECT_FALSE(paladin.Check(hall)); // alive
    EXPECT_TRUE(mage.Check(hall));

    // The Mage's 450 gold and 150 wood are taken from 4850 and 1000, leaving 4400 and 850.
    sanctuary.economy.Order(sanctuary.user, mage); // the list price from now on, and back in full
    sanctuary.ExpectStock(4400, 850);
    hall.fabrication->ProductionCancel(0);
    sanctuary.ExpectStock(4850, 1000);

    first.Health(nullptr, lethal, true);
    EXPECT_TRUE(paladin.Check(hall)); // a dead hero can be trained again
    // The cheap price does not return with the death: this order takes the full 500 gold and 200
    // wood.
    sanctuary.economy.Order(sanctuary.user, paladin);
    sanctuary.ExpectStock(4350, 800);
    EXPECT_EQ(sanctuary.user.heroProductionAmount, 1);
    EXPECT_EQ(sanctuary.user.HeroUncomplited, &paladin);
}

TEST(HeroTest, ATrainedHeroStartsItsRecordAndComesBackWithItAfterDeath)
{
    Sanctuary sanctuary;
    Contender& user = sanctuary.user;
    Data& first = sanctuary.Train(sanctuary.paladin);
    ASSERT_EQ(user.heroStat.size(), 1u);
    // The reference is kept across the death below, so comparing addresses proves that the new
    // body takes over this very record and not a copy.
    HeroStat& record = user.heroStat.front();
    EXPECT_EQ(first.GetSpellcaster()->heroStat, &record);
    EXPECT_EQ(record.data, &first);
    EXPECT_EQ(record.hero, &sanctuary.paladin);
    // The passive spell 0 is learned at level 1 and works at once: 1 + 0.5 + 1.
    EXPECT_FLOAT_EQ(first.wizard->regeneration, 2.5f);
    // Four kills, from level 1 to 5. Level 4 raises spell 0 to its second level, and the
    // regeneration must follow without a new body.
    for (int level = 1; level < 5; ++level)
        LevelUp(sanctuary.economy.battle, first);
    EXPECT_FLOAT_EQ(first.wizard->regeneration, 3.0f);

    // Follows the old body without keeping it alive; it must have turned false by the time the
    // next one is trained.
    const engine::Ref<Data> firstBody(&first);
    first.Health(nullptr, lethal, true);
    Data& reborn = sanctuary.Train(sanctuary.paladin);
    ASSERT_FALSE(firstBody);
    ASSERT_EQ(user.heroStat.size(), 1u);
    const Spellcaster& spellcaster = *reborn.GetSpellcaster();
    EXPECT_EQ(spellcaster.heroStat, &record);
    EXPECT_EQ(spellcaster.heroId, 0);
    EXPECT_EQ(record.data, &reborn);
    EXPECT_EQ(record.level, 5);
    EXPECT_EQ(record.spellLevel, (std::array<int, 4>{2, 2, 1, 0}));
    EXPECT_EQ(reborn.HealthMax(), 500 + 4 * 60);
    // The new body starts at the full raised maximum, 500 + 4 * 60, and not at the type's plain
    // 500.
    EXPECT_FLOAT_EQ(reborn.health, 740.0f);
    EXPECT_EQ(reborn.Armor(), 3 + 4);
    EXPECT_FLOAT_EQ(reborn.wizard->regeneration, 3.0f); // its passive spell at its level, at once
}

// 2% of the maximum every 5 s from the moment the body enters play, a reborn body too.
TEST(HeroTest, EveryBodyOfAHeroRegeneratesItsHealth)
{
    Sanctuary sanctuary;
    SmallBattle& battle = sanctuary.economy.battle;
    // From 500 the hero drops to 200. Nothing is due at 4.8 s, and by 5.2 s one step of 2% of 500
    // has added 10. It must be called right after Train, which returns as the body appears; any
    // time run in between would shift the first step.
    const auto expectRegeneration = [&battle](Data& hero) {
        hero.HealthState(-300.0f);
        battle.Run(4.8f);
        EXPECT_FLOAT_EQ(hero.health, 200.0f);
        battle.Run(0.4f);
        EXPECT_FLOAT_EQ(hero.health, 210.0f);
    };
    Data& first = sanctuary.Train(sanctuary.paladin);
    expectRegeneration(first);
    first.Health(nullptr, lethal, true);
    SCOPED_TRACE("reborn");
    expectRegeneration(sanctuary.Train(sanctuary.paladin));
}

// The real battle scene from the shipped data, both sides idle.
class ShippedBattle
{
public:
    ShippedBattle()
    {
        // When registration fails, the constructor stops before any scene is loaded.
        // Info::controller must not be used then, so a test has to check registered first.
        std::vector<std::string> problems;
        registered = BattleScene::Register(ROTSOIL_DATA_DIR, problems);
        if (!registered)
            return;
        engine::AppServices::SetNetworkReachable(false);
        BattleOptions().Apply();
        // The loop below needs the controller of the loaded scene, so the load comes before it.
        // Dropping each side's ai keeps it from adding units or heroes of its own, which would
        // upset the checks on the newest unit and the number of records.
        scenes.LoadNow(BattleScene::index);
        for (const auto& side : Info::controller->contender)
            side->ai.Reset();
    }
    ~ShippedBattle()
    {
        // Time scale and network state are static and outlive the battle, so they are put back for
        // the tests that run later in the same process.
        engine::Time::SetTimeScale(1.0f);
        engine::AppServices::SetNetworkReachable(std::nullopt);
    }
    // A copy would reset that shared state a second time, and its driver would be tied to the
    // scenes of another object.
    ShippedBattle(const ShippedBattle&) = delete;
    ShippedBattle& operator=(const ShippedBattle&) = delete;

    bool registered = false;
    // Declared before the driver, which is constructed from it and must be destroyed first.
    engine::SceneManager scenes;
    engine::HeadlessDriver driver{scenes};
};

// Every shipped hero type comes from the construction factory with its caster parts linked,
// starts its side's record, and its next body after a death takes that record over.
TEST(HeroTest, ShippedHeroesStartTheirRecordsAndComeBackToThem)
{
    ShippedBattle battle;
    ASSERT_TRUE(battle.registered);
    for (const auto& sideRef : Info::controller->contender) {
        Contender& side = *sideRef;
        const Vector3 exit = side.armyBuilding.front()->fabrication->Position();
        for (std::size_t i = 0; i < side.race->hero.size(); ++i) {
            Hero& type = side.race->hero[i];
            SCOPED_TRACE(type.Name);
            // Creates the body directly, without order, price or training time. The new unit is
            // then the last in the side's army.
            type.Create(side, exit);
            Data& hero = *side.armyUnit.back();
            // Types are created in list order, so the i-th type opens record i, and its heroId
            // must be that index.
            ASSERT_EQ(side.heroStat.size(), i + 1);
            HeroStat& record = side.heroStat.back();
            const Spellcaster* spellcaster = hero.GetSpellcaster();
            ASSERT_NE(spellcaster, nullptr);
            EXPECT_EQ(spellcaster->data, &hero);
            EXPECT_EQ(spellcaster->heroStat, &record);
            EXPECT_EQ(spellcaster->heroId, static_cast<int>(i));
            EXPECT_EQ(record.hero, &type);
            EXPECT_TRUE(spellcaster->IsSpellUnlocked(0));
            EXPECT_FALSE(spellcaster->IsSpellUnlocked(1));

            hero.Health(nullptr, lethal, true);
            // Lets one frame pass after the death, so that the next body is created once the old
            // one has been dealt with.
            battle.driver.RunFrames(1);
            type.Create(side, exit);
            Data& reborn = *side.armyUnit.back();
            // The count stays the same: the second body must take over the record and not open
            // another.
            EXPECT_EQ(side.heroStat.size(), i + 1);
            EXPECT_EQ(record.data, &reborn);
            EXPECT_EQ(reborn.GetSpellcaster()->heroStat, &record);
            EXPECT_EQ(reborn.GetSpellcaster()->heroId, static_cast<int>(i));
        }
    }
}
}
