/*
 * Plays the user's part in casting and placing, and reads the outcome from mana, cooldown flags,
 * messages and positions. A command takes up to two calls: CapabilityBeginning with its position,
 * then CapabilityAction with the tapped point and, if a unit was tapped, its transform; a command
 * without target is done in the first. Most casts use a name without handler, so that choice of
 * caster, payment, cooldown and walking are seen without an effect of their own. The nesting test
 * at the end casts through MagicField instead.
 */
#include "magic/AbilitiesMethod.h"

#include "control/Player.h"
#include "control/UI.h"
#include "core/Ability.h"
#include "core/ArmyGroup.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Spell.h"
#include "engine/GameObject.h"
#include "magic/CapabilityTarget.h"
#include "magic/Wizard.h"
#include "magic/HeroStat.h"
#include "magic/Spellcaster.h"
#include "support/MagicField.h"
#include "support/SmallBattle.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// No handler carries this name: such a cast does nothing, yet is paid like an accepted one.
constexpr const char* unhandled = "Quiet Hum";
constexpr int position = 1; // the command position of the ability under test

// The user's casters are footmen with a mana pool, reach 2 and two command positions.
class AbilitiesMethodTest : public ::testing::Test
{
protected:
    // Sets up the ability under test: 30 mana and 5 s of cooldown, numbers that the expectations
    // below count with.
    AbilitiesMethodTest()
    {
        battle.race.unit[SmallBattle::footman].attackRange = 2.0f;
        ability.Name = unhandled;
        ability.mana = 30;
        ability.cooldown = 5.0f;
        // The index in this list is the command position, so the ability has to stand at index 1,
        // behind an empty first place.
        user.capability = {nullptr, &ability};
    }

    // Makes a footman that can cast: adds the Wizard, then links it in data.wizard, which Mana()
    // and the tests read. Without a side it belongs to the user.
    Data& Caster(Vector3 at, float mana = Wizard::manaFull, Contender* side = nullptr)
    {
        Data& data = battle.MakeWalker(side ? *side : user, SmallBattle::footman, at);
        Wizard& wizard = data.gameObject().AddComponent<Wizard>();
        // One flag for each command position; index 1 must exist before a cast or a test touches
        // it.
        wizard.used.assign(2, false);
        wizard.mana = mana;
        data.wizard = wizard;
        return data;
    }
    void Select(std::initializer_list<Data*> members) { user.ArmySelection(SmallBattle::Pick(members)); }
    void Press() { user.CapabilityBeginning(position); }
    // Delivers the target for the command begun by Press. Without a unit the target is a bare
    // point on the ground.
    void Tap(Vector3 point, Data* aimed = nullptr)
    {
        CapabilityTarget target(point);
        if (aimed)
            target.transform = &aimed->gameObject();
        user.CapabilityAction(target);
    }
    const std::string& Message() const { return battle.ui.lastMessage; }
    static float Mana(const Data& data) { return data.wizard->mana; }

    // Has to be declared before user, which is bound to a member of it during construction.
    SmallBattle battle;
    Contender& user = battle.user;
    Ability ability;
};

// One way for a cast to be refused. The function pointer takes lambdas without captures, so a case
// can change only the ability and the caster it is handed.
struct RefusalCase
{
    const char* name;
    void (*arrange)(Ability& ability, Wizard& caster);
    bool tapHimself; // tap the caster itself; otherwise an enemy, or a friend with onlyEnemy
    const char* message;
};

class AbilityRefusalTest : public AbilitiesMethodTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// Each case breaks a single condition and leaves the others met. LowMana stays just below the
// price: 29.9 against 30.
const RefusalCase refusals[] = {
    {"Passive", [](Ability& a, Wizard&) { a.passive = true; }, false, "Passive abilities cannot be casted"},
    {"CoolingDown", [](Ability&, Wizard& w) { w.used[position] = true; }, false, "Ability isn't ready"},
    {"LowMana", [](Ability&, Wizard& w) { w.mana = 29.9f; }, false, "Not enough mana"},
    {"Himself", [](Ability&, Wizard&) {}, true, "Can't cast on himself"},
    {"FriendForEnemyOnly", [](Ability& a, Wizard&) { a.onlyEnemy = true; }, false, "Can't cast on friendly unit"},
    {"EnemyForTeamOnly", [](Ability& a, Wizard&) { a.onlyTeam = true; }, false, "Can't cast on enemy unit"},
};
}

TEST_P(AbilityRefusalTest, ShowsWhyAndCostsNothing)
{
    const RefusalCase& refusal = GetParam();
    Data& caster = Caster(Vector3(10, 0, 10));
    Data& friendly = battle.MakeWalker(user, SmallBattle::archer, Vector3(11, 0, 10));
    Data& enemy = battle.MakeWalker(battle.computer, SmallBattle::archer, Vector3(10, 0, 11));
    refusal.arrange(ability, *caster.wizard);
    // Read after arrange, so that the mana a case sets itself is not mistaken for a cost.
    const float mana = Mana(caster);
    const std::uint32_t order = caster.orderId;

    Select({&caster});
    Press();
    // Both possible targets stand 1 away from the caster, within its reach of 2, so distance
    // cannot be what stops the cast.
    Data* aimed = refusal.tapHimself ? &caster : ability.onlyEnemy ? &friendly : &enemy;
    Tap(aimed->Position(), aimed);

    EXPECT_EQ(Message(), refusal.message);
    EXPECT_EQ(Mana(caster), mana);
    EXPECT_EQ(caster.orderId, order);
}

INSTANTIATE_TEST_SUITE_P(Refusals, AbilityRefusalTest, ::testing::ValuesIn(refusals), [](const auto& info) { return std::string(info.param.name); });

// The first tap is 1.5 from the nearest and 2.5 from the other two. That cast sets the nearest's
// cooldown flag, which takes it out of the choice for the second tap.
TEST_F(AbilitiesMethodTest, TargetedCastPicksTheNearestAbleMemberAndTheFirstOfEquals)
{
    Data& first = Caster(Vector3(10, 0, 10));
    Data& second = Caster(Vector3(14, 0, 10));
    Data& nearest = Caster(Vector3(12, 0, 13));
    Select({&first, &second, &nearest});
    Press();
    EXPECT_TRUE(battle.user.player->capabilityUse); // waiting for the tap

    Tap(Vector3(12, 0, 11.5f)); // 1.5 from the nearest, within its reach: cast at once
    EXPECT_EQ(Mana(nearest), Wizard::manaFull - 30);
    EXPECT_TRUE(nearest.wizard->used[position]);

    Tap(Vector3(12, 0, 10)); // 2 from both others: the first in order casts
    EXPECT_EQ(Mana(first), Wizard::manaFull - 30);
    EXPECT_EQ(Mana(second), Wizard::manaFull);
}

// The same two members are asked in both orders. Each one's reason replaces the one before, so the
// message follows the selection order and not the kind of obstacle.
TEST_F(AbilitiesMethodTest, WithNoAbleMemberTheLastMembersReasonIsShown)
{
    Data& cooling = Caster(Vector3(10, 0, 10));
    Data& drained = Caster(Vector3(12, 0, 10), 10.0f);
    cooling.wizard->used[position] = true;

    Select({&cooling, &drained});
    Press();
    EXPECT_EQ(Message(), "Not enough mana");

    Select({&drained, &cooling});
    Press();
    EXPECT_EQ(Message(), "Ability isn't ready");
}

// 50.7 and 50.2 both count as 50 whole mana, a tie that goes to the last in the selection although
// it has slightly less. It pays 30 and keeps 20.2.
TEST_F(AbilitiesMethodTest, WithoutTargetTheCasterWithMostWholeManaCastsTheLastOfEquals)
{
    ability.indicated = false;
    Data& richer = Caster(Vector3(10, 0, 10), 50.7f);
    Data& poorer = Caster(Vector3(12, 0, 10), 50.2f);
    Select({&richer, &poorer});
    Press();
    EXPECT_FLOAT_EQ(Mana(richer), 50.7f);
    EXPECT_FLOAT_EQ(Mana(poorer), 20.2f);
    EXPECT_FALSE(battle.user.player->capabilityUse);
}

TEST_F(AbilitiesMethodTest, CoolDownEndsAfterItsTimeAndRegenerationStopsAtFull)
{
    Data& caster = Caster(Vector3(10, 0, 10), 60.0f);
    Select({&caster});
    Press();
    Tap(Vector3(11, 0, 10));
    EXPECT_EQ(Mana(caster), 30.0f);
    // Stops just short of the 5 s cooldown; the next 0.2 s carry the total to 5.1 s, past its end
    // and past the fifth tick of regeneration: 30 + 5 = 35.
    battle.Run(4.9f);
    EXPECT_TRUE(caster.wizard->used[position]);
    battle.Run(0.2f);
    EXPECT_FALSE(caster.wizard->used[position]);
    EXPECT_EQ(Mana(caster), 35.0f); // one a second

    caster.wizard->Mana(200.0f); // a gift above full lasts until the next tick
    EXPECT_EQ(Mana(caster), 235.0f);
    battle.Run(1.0f);
    EXPECT_EQ(Mana(caster), Wizard::manaFull);
}

TEST_F(AbilitiesMethodTest, ACasterOutOfReachWalksAndCastsFromItsCastingDistance)
{
    battle.PhysicsOn();
    Data& caster = Caster(Vector3(5, 0, 5));
    Select({&caster});
    Press();
    const Vector3 point(15, 0, 5);
    Tap(point);
    EXPECT_EQ(Mana(caster), Wizard::manaFull);

    float distanceAtCast = 0.0f;
    // Watching for a change of mana works because the caster starts full and regeneration adds
    // nothing there. The step limit ends the loop if the cast never comes, and the check after it
    // then fails.
    for (int step = 0; step < 400 && Mana(caster) == Wizard::manaFull; ++step) {
        battle.RunSteps(1);
        distanceAtCast = glm::length(Vector2(caster.Position().x - point.x, caster.Position().z - point.z));
    }
    EXPECT_EQ(Mana(caster), Wizard::manaFull - 30);
    EXPECT_LE(distanceAtCast, 2.0f);
    // The lower bound leaves room for the step that carried the caster across the line at 2.
    EXPECT_GT(distanceAtCast, 1.8f); // cast as soon as it came within reach, then stopped
    const Vector3 stopped = caster.Position();
    battle.RunSteps(20);
    EXPECT_LT(glm::length(caster.Position() - stopped), 0.1f); // at most the step it was taking
}

// The reach is 6 here, yet after a walk the spell goes off at 4. A tap already within reach needs
// no walk and is cast from where the caster stands.
TEST_F(AbilitiesMethodTest, ASpellAfterAWalkIsCastFromFourWhateverTheReach)
{
    battle.PhysicsOn();
    battle.race.unit[SmallBattle::footman].attackRange = 6.0f;
    Spell spell;
    spell.Name = unhandled;
    spell.mana = 30;
    spell.cooldown = 5.0f;
    user.capability = {nullptr, &spell};
    Data& caster = Caster(Vector3(5, 0, 5));
    Select({&caster});
    Press();
    Tap(Vector3(11, 0, 5)); // exactly at reach: cast at once
    EXPECT_EQ(Mana(caster), Wizard::manaFull - 30);

    // Clears the cooldown by hand so that the second cast can start at once.
    caster.wizard->used[position] = false;
    Tap(Vector3(25, 0, 5));
    float distanceAtCast = 0.0f;
    // Watches the flag and not the mana, which is no longer full after the first cast and changes
    // by regeneration. Both points lie on z = 5, so x alone gives the distance.
    for (int step = 0; step < 600 && !caster.wizard->used[position]; ++step) {
        battle.RunSteps(1);
        distanceAtCast = caster.Position().x;
    }
    EXPECT_TRUE(caster.wizard->used[position]);
    EXPECT_GE(25.0f - distanceAtCast, 3.8f);
    EXPECT_LE(25.0f - distanceAtCast, 4.0f);
}

TEST_F(AbilitiesMethodTest, ANewOrderOrAMissingPathCancelsThePendingCastWithoutCost)
{
    battle.PhysicsOn();
    Data& caster = Caster(Vector3(5, 0, 5));
    Select({&caster});
    Press();
    Tap(Vector3(20, 0, 5));
    battle.RunSteps(10);
    // Given after 10 steps, while the caster is still on its way. The 400 steps that follow leave
    // time for a cast that had not been dropped to show in the mana.
    caster.movement->MovementStart({Vector2(5, 20)}, false, nullptr, false); // the user sends it elsewhere
    battle.RunSteps(400);
    EXPECT_EQ(Mana(caster), Wizard::manaFull);

    // The row z = 35 and the column x = 35 together cut off the cells from 36 to 39 in both
    // directions, where the next tap lands.
    for (int x = 0; x < 40; ++x) // a wall around the corner cell
        battle.walkGrid.Set(x, 35, true);
    for (int z = 35; z < 40; ++z)
        battle.walkGrid.Set(35, z, true);
    const Vector3 waiting = caster.Position();
    Tap(Vector3(38, 0, 38));
    battle.RunSteps(200);
    EXPECT_EQ(Mana(caster), Wizard::manaFull); // it waits where it stands
    EXPECT_LT(glm::length(caster.Position() - waiting), 0.1f);
}

// Choosing the building already takes its price from the 240 gold, before a place is tapped. With
// 10 gold the choice is refused, nothing is taken and no placement begins.
TEST_F(AbilitiesMethodTest, AChosenBuildingIsPaidAndOpensThePlacement)
{
    Building& farm = battle.race.building[SmallBattle::farm];
    user.capability = {&farm};
    user.CapabilityBeginning(0);
    EXPECT_EQ(user.construction, &farm);
    EXPECT_EQ(user.resources.gold, 240 - farm.buildingInfo.gold);
    EXPECT_TRUE(battle.user.player->capabilityUse);
    EXPECT_TRUE(battle.user.player->buildingModel); // the ghost waits for its first tap

    // Put back by hand, so that the last check shows whether the refused choice sets it again.
    battle.user.player->capabilityUse = false;
    user.resources.gold = 10;
    user.CapabilityBeginning(0);
    EXPECT_EQ(Message(), "Not enough gold");
    EXPECT_EQ(user.resources.gold, 10);
    EXPECT_FALSE(battle.user.player->capabilityUse);
}

// A kill inside a cast's handler may level the caster up, which applies its passive spells
// through the same executor; the cast is still paid as itself.
TEST(AbilitiesMethodNestingTest, ALevelUpInsideACastLeavesTheCastItsOwnPayment)
{
    // The spell levels {1, 0, 0, 1} give the hero the passive in slot 0 and the cast spell in slot
    // 3. The victim has 1 health, so the hit kills it and the experience arrives while the handler
    // is still running. The cast then pays 150 - 125 = 25 and marks slot 3; a payment that
    // followed the nested application would mark slot 0.
    MagicField magic;
    Spell passive;
    passive.Name = "Vampirism";
    passive.passive = true;
    passive.levelBonus = 0.1f;
    magic.battle.race.hero[0].spell = {passive, Spell(), Spell(), Spell()};
    Spell& pall = magic.NewSpell("Bloody Pall", 60.0f);
    pall.mana = 125;
    pall.cooldown = 45.0f;
    pall.range = 3;
    Data& hero = magic.MakeHero(magic.user, Vector3(10, 0, 10), {1, 0, 0, 1}, 150.0f);
    hero.GetSpellcaster()->heroStat->exp = 360; // one kill short of level 2
    Data& victim = magic.MakeUnit(magic.computer, SmallBattle::footman, Vector3(14, 0, 10));
    victim.health = 1.0f;

    magic.Cast(pall, hero, 3, MagicField::At(Vector3(14, 0, 10)));

    EXPECT_TRUE(victim.destruction);
    EXPECT_EQ(hero.GetSpellcaster()->heroStat->level, 2);
    EXPECT_FLOAT_EQ(hero.wizard->mana, 25.0f);
    EXPECT_TRUE(hero.wizard->used[3]);
    EXPECT_FALSE(hero.wizard->used[0]);
}
