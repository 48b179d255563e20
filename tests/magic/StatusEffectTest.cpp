/*
 * Checks timed effects put on a unit through Environment::EffectAdd, which takes the effect, the
 * unit, an optional visual template, a duration, a strength and a delay. Each test builds a
 * CombatField, adds one or more effects, moves simulated time on with Run and then reads the
 * unit's fields or the scene. The moments of reading are chosen between the starts and ends of the
 * effects, so durations, delays and Run lengths have to be changed together. Tests in which the
 * unit dies keep a Ref to it, to prove that the entity still exists when it is read.
 */
#include "app/GameClasses.h"
#include "core/Ability.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/IEffect.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TemplateLibrary.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Effect_Armor.h"
#include "magic/Effect_Damage_Additional.h"
#include "magic/Effect_Damage_Multiplier.h"
#include "magic/Effect_Healing.h"
#include "magic/Effect_Immorality.h"
#include "magic/Effect_Incineration.h"
#include "magic/Environment.h"
#include "support/CombatField.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
template <class Effect>
std::shared_ptr<IEffect> Make()
{
    // Each call gives a new object, so two overlapping applications never share one instance.
    return std::make_shared<Effect>();
}

// The readers turn whole numbers, factors and flags alike into float, so that one table of cases
// can hold the expected values of every effect.
float StoredArmor(const Data& data) { return static_cast<float>(data.armor); }
float AdditionalDamage(const Data& data) { return data.attack->additionalDamage; }
float DamageMultiplier(const Data& data) { return data.attack->damageMultiplier; }
float Immortal(const Data& data) { return data.immortality ? 1.0f : 0.0f; }

// A unit whose body is its own model: when it dies the body itself sinks, so the entity
// lingers, marked as dying, for about a second.
Data& LingeringUnit(SmallBattle& battle)
{
    Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    engine::GameObject::DestroyImmediate(*unit.GetModel());
    return unit;
}

// Visual templates of an effect, shown two units above the entity: a plain one and one that
// emits particles.
class Visuals
{
public:
    Visuals()
    {
        GameClasses::Register();
        std::vector<std::string> problems;
        library.LoadText("effects", R"({"name": "Glow", "position": [0, 2, 0]})", problems);
        library.LoadText("effects", R"({"name": "Sparks", "position": [0, 2, 0], "components": [{"type": "ParticleSystem"}]})", problems);
        // Comparing with an empty list prints the problems themselves on failure. ASSERT cannot be
        // used here, since its return statement does not compile in a constructor.
        EXPECT_EQ(problems, std::vector<std::string>{});
    }
    const engine::GameObject* Find(const std::string& name) const { return library.Find(name); }

private:
    engine::TemplateLibrary library;
};
}

// Two applications overlap: the first runs from 0 to 1 s, the second from 0.5 s (its delay)
// to 1.5 s, so the first ends while the second still holds.
TEST(StatusEffectTest, OverlappingHeldEffectsEachTakeBackTheirOwnPart)
{
    struct Case
    {
        const char* name;
        // A maker rather than a ready effect, because the loop needs two separate instances per
        // case.
        std::shared_ptr<IEffect> (*make)();
        float first;
        float second;
        float (*read)(const Data&);
        std::array<float, 5> expected; // before, first alone, both, second alone, after both
    };
    // A strength of 1 would make the factor 1 - 1 = 0, and dividing by 0 could not bring the old
    // multiplier back. The expected value is derived from the limit, so it follows a change of
    // that constant.
    const float limited = 1.0f - Extends::reductionMost;
    const std::vector<Case> cases = {
        {"armor 5.7 twice: 5 each, back to the start", &Make<Effect_Armor>, 5.7f, 5.7f, &StoredArmor, {2, 7, 12, 7, 2}},
        {"armor up and down: whole parts, each its own", &Make<Effect_Armor>, 5.7f, -2.5f, &StoredArmor, {2, 7, 5, 0, 2}},
        {"additional damage adds up", &Make<Effect_Damage_Additional>, 3.0f, 4.5f, &AdditionalDamage, {0, 3, 7.5f, 4.5f, 0}},
        {"damage multiplier 0.3 makes 0.7; factors divide out in any order", &Make<Effect_Damage_Multiplier>, 0.3f, 0.5f, &DamageMultiplier, {1, 0.7f, 0.35f, 0.5f, 1}},
        {"damage multiplier of 1 is held short of 0 and still divides out", &Make<Effect_Damage_Multiplier>, 1.0f, 0.5f, &DamageMultiplier, {1, limited, limited * 0.5f, 0.5f, 1}},
        {"immortality: the first end leaves it, the last end clears it", &Make<Effect_Immorality>, 0.0f, 0.0f, &Immortal, {0, 1, 1, 1, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        Data& unit = field.battle.MakeUnit(field.battle.user, SmallBattle::footman, Vector3(10, 0, 10));
        // A start other than 0 tells giving back one's own part from simply resetting the armor.
        unit.armor = 2;
        std::array<float, 5> seen{each.read(unit)};
        Environment::EffectAdd(each.make(), unit, nullptr, 1.0f, each.first, 0.0f);
        Environment::EffectAdd(each.make(), unit, nullptr, 1.0f, each.second, 0.5f);
        for (std::size_t i = 1; i < seen.size(); ++i) {
            // Readings fall at 0.25, 0.75, 1.25 and 1.75 s, each a quarter of a second away from
            // the nearest change at 0.5, 1 or 1.5 s, so the length of a frame cannot tip a result.
            field.Run(i == 1 ? 0.25f : 0.5f);
            seen[i] = each.read(unit);
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], each.expected[i], 1e-5f) << "reading " << i;
    }
}

TEST(StatusEffectTest, DisableAndImmortalityEffectShareOneCounter)
{
    CombatField field;
    Data& unit = field.MakeFighter(field.battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    unit.Disable(1.0f);
    field.Run(0.5f);
    // The disable runs from 0 to 1 s and the effect from 0.5 to 1.5 s. The reading at 1.25 s fails
    // if the end of the disable clears the immortality outright.
    Environment::EffectAdd(Make<Effect_Immorality>(), unit, nullptr, 1.0f, 0.0f, 0.0f);
    field.Run(0.75f); // the disable is over, the effect holds
    EXPECT_FALSE(unit.disabled);
    EXPECT_TRUE(unit.immortality);
    unit.Health(nullptr, -10.0f, true);
    EXPECT_FLOAT_EQ(unit.health, 100.0f);
    field.Run(0.5f);
    EXPECT_FALSE(unit.immortality);
    // A count of 0 shows that both holders gave back exactly what they had added.
    EXPECT_EQ(unit.immortalityAmount, 0);
}

TEST(StatusEffectTest, HealingTicksTenTimesASecondCappedAtTheMaximum)
{
    struct Case
    {
        const char* name;
        float start;
        float duration;
        float expected;
    };
    // The first tick comes at the start: 0.25 s holds ticks at 0, 0.1 and 0.2 s, so 50 + 3 * 2 =
    // 56.
    const std::vector<Case> cases = {
        {"2 for 1.5 s: 15 ticks, 30 health", 50.0f, 1.5f, 80.0f},
        {"2 for 0.25 s: 3 ticks", 50.0f, 0.25f, 56.0f},
        {"never above the maximum", 95.0f, 1.5f, 100.0f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        Data& unit = field.battle.MakeUnit(field.battle.user, SmallBattle::footman, Vector3(10, 0, 10));
        unit.health = each.start;
        Environment::EffectAdd(Make<Effect_Healing>(), unit, nullptr, each.duration, 2.0f, 0.0f);
        // Runs well past the longest duration, so a tick after the end would show as too much
        // health.
        field.Run(3.0f);
        EXPECT_FLOAT_EQ(unit.health, each.expected);
    }
}

// Enemy units inside the ability's range, each unit's size taken off, burn at every tick;
// friends and units further out do not. The reach is fixed when the effect begins.
TEST(StatusEffectTest, IncinerationBurnsEnemiesAroundAtEveryTick)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Ability fire;
    fire.range = 5; // a footman (size 0.3) is reached up to 4.7 away
    // The effect takes its range from the side's current ability, so this must be set before
    // EffectAdd.
    battle.user.abilitiesMethod->ability = &fire;
    Data& burning = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& near = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(14.6f, 0, 10));
    Data& far = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(10, 0, 14.8f));
    Data& friendly = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(11, 0, 10));
    near.armor = 50; // magic damage ignores armor
    for (Data* victim : {&near, &far})
        victim->alarmBlock = true; // nobody walks into or out of the fire

    Environment::EffectAdd(Make<Effect_Incineration>(), burning, nullptr, 0.5f, 2.0f, 0.0f);
    // This also drops the pointer to the local ability, which is destroyed before the field.
    battle.user.abilitiesMethod->ability = nullptr; // the cast is over; the fire keeps its reach
    field.Run(1.0f);
    // Five ticks of 2 in half a second take 10. The unit stands 4.6 away, just within 4.7, while
    // the far one at 4.8 is just beyond.
    EXPECT_FLOAT_EQ(near.health, 90.0f);
    EXPECT_FLOAT_EQ(far.health, 100.0f);
    EXPECT_FLOAT_EQ(friendly.health, 100.0f);
    EXPECT_FLOAT_EQ(burning.health, 100.0f);
}

TEST(StatusEffectTest, HealingStopsOnAnEntityThatDiesWhileItsBodyLingers)
{
    CombatField field;
    Data& unit = LingeringUnit(field.battle);
    const engine::Ref<Data> body = unit;
    unit.health = 50.0f;
    Environment::EffectAdd(Make<Effect_Healing>(), unit, nullptr, 2.0f, 2.0f, 0.0f);
    field.Run(0.58f); // six ticks; the seventh is due in the next frame
    unit.Death();
    // The effect would last until 2 s, so further ticks would fall due in this stretch if death
    // did not stop them.
    field.Run(0.6f);
    ASSERT_TRUE(body);
    // Six ticks of 2 on top of 50, and nothing after the death.
    EXPECT_FLOAT_EQ(body->health, 62.0f);
}

TEST(StatusEffectTest, DelayedEffectShowsItsVisualAtOnceAndAppliesOnlyAfterTheDelay)
{
    // Declared before the field, so the templates outlive the battle that shows them.
    Visuals visuals;
    CombatField field;
    Data& unit = field.battle.MakeUnit(field.battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    // The delay does not use up the duration: immortality holds from 1 to 2 s, while the visual is
    // there from 0 to 2 s.
    Environment::EffectAdd(Make<Effect_Immorality>(), unit, visuals.Find("Glow"), 1.0f, 0.0f, 1.0f);
    field.Run(0.5f);
    EXPECT_NE(field.battle.scene.Find("Glow"), nullptr);
    EXPECT_FALSE(unit.immortality);
    field.Run(1.0f);
    EXPECT_TRUE(unit.immortality);
    field.Run(0.7f);
    EXPECT_FALSE(unit.immortality);
    EXPECT_EQ(field.battle.scene.Find("Glow"), nullptr);
}

TEST(StatusEffectTest, DelayedEffectOnAnEntityDyingDuringTheDelayNeverApplies)
{
    CombatField field;
    Data& unit = LingeringUnit(field.battle);
    const engine::Ref<Data> body = unit;
    Environment::EffectAdd(Make<Effect_Immorality>(), unit, nullptr, 2.0f, 0.0f, 3.292f);
    field.Run(3.2f);
    // Death comes at 3.2 s, shortly before the delay ends at 3.292 s.
    unit.Death();
    field.Run(0.3f); // the delay is over, the body still sinks
    ASSERT_TRUE(body);
    // Once applied, the effect would hold for 2 s, so a count of 0 at 3.5 s means it never began,
    // not that it has already ended.
    EXPECT_EQ(body->immortalityAmount, 0);
    EXPECT_FALSE(body->immortality);
}

TEST(StatusEffectTest, VisualFollowsTheEntityWhileTheEffectLastsAndGoesAtItsEnd)
{
    struct Case
    {
        const char* name;
        float lingers; // after the effect's end
    };
    const std::vector<Case> cases = {
        {"Glow", 0.0f},
        {"Sparks", Environment::effectFade}, // stops emitting and fades out
    };
    Visuals visuals;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        Data& unit = field.battle.MakeUnit(field.battle.user, SmallBattle::footman, Vector3(10, 0, 10));
        Environment::EffectAdd(Make<Effect_Armor>(), unit, visuals.Find(each.name), 1.0f, 3.0f, 0.0f);
        // Looked up before any frame has run: the visual must exist as soon as EffectAdd returns.
        const engine::Ref<engine::GameObject> shown = field.battle.scene.Find(each.name);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->parent(), &unit.gameObject());
        // The template's own position becomes the offset from the entity.
        EXPECT_EQ(shown->localPosition, Vector3(0, 2, 0));
        unit.gameObject().SetPosition(Vector3(15, 0, 10));
        EXPECT_EQ(shown->position(), Vector3(15, 2, 10));

        field.Run(1.1f);
        // The armor is given back on time even when the visual is still fading.
        EXPECT_EQ(unit.armor, 0);
        EXPECT_EQ(static_cast<bool>(shown), each.lingers > 0.0f);
        if (!shown)
            continue;
        EXPECT_FALSE(shown->GetComponent<engine::ParticleSystem>()->isPlaying());
        // Counted from 1.1 s, this ends 0.1 s after the fade should be over.
        field.Run(each.lingers);
        EXPECT_FALSE(shown);
    }
}
