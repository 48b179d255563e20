/*
 * Drives corpses, sinking remains, falling trees, explosions, timed effects and summons on a small
 * battle by advancing game time and then looking at what is left. Each test builds its own
 * CombatField, triggers an event such as a death or an added effect, then calls Run for a span
 * that ends shortly before or after the moment something should change. The runs of a test add up,
 * so altering one duration shifts its later checks. Results are read from the controller's corpse
 * list, from objects found by name, from live copies of a template and from references that turn
 * false on destruction.
 */
#include "core/Ability.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/IEffect.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ModelRenderer.h"
#include "magic/Corpse.h"
#include "magic/Environment.h"
#include "magic/Summon.h"
#include "support/CombatField.h"
#include "support/SmallBattle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Ref;

namespace
{
constexpr float lifetime = Corpse::lifetime;

// Keeps the list order, so one comparison checks both which corpses are listed and in what order.
std::vector<Vector3> CorpsePositions(const Controller& controller)
{
    std::vector<Vector3> positions;
    for (const Ref<Corpse>& corpse : controller.corpse)
        positions.push_back(corpse->Position());
    return positions;
}

// Counts what the runner does with it.
class CountingEffect : public IEffect
{
public:
    // Lives in the test, outside the effect, because the effect is handed to Environment and the
    // test keeps no pointer to read it back from.
    struct Counts
    {
        int adds = 0;
        int actions = 0;
        int removes = 0;
    };
    CountingEffect(bool held, Counts& counts) : held(held), counts(counts) {}
    void EffectAction(Data&, float) override { ++counts.actions; }
    // The return value picks the mode: after true the tests expect no action calls at all, after
    // false they expect regular ticks.
    bool EffectAdd(Data&, float) override
    {
        ++counts.adds;
        return held;
    }
    void EffectRemove(Data&, float) override { ++counts.removes; }

private:
    bool held;
    Counts& counts;
};
}

TEST(EnvironmentTest, CorpsesAreListedAsDeathClipsEndAndExpireAfterSixtySeconds)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    const Vector3 slow(10, 0, 10);
    const Vector3 quick(20, 0, 20);
    // The slow one dies first, but its clip runs 1.5 s against 0.8 s. A list ordered by death
    // instead of by clip end would therefore start with the wrong corpse.
    field.MakeFighter(battle.user, SmallBattle::footman, slow, 1.5f).Death();
    field.MakeFighter(battle.user, SmallBattle::footman, quick, 0.8f).Death();

    field.Run(0.9f);
    EXPECT_EQ(CorpsePositions(battle.controller), (std::vector<Vector3>{quick}));
    field.Run(0.7f);
    EXPECT_EQ(CorpsePositions(battle.controller), (std::vector<Vector3>{quick, slow}));
    const Corpse& first = *battle.controller.corpse.front();
    EXPECT_EQ(first.contender, &battle.user);
    EXPECT_EQ(first.unit, &battle.race.unit[SmallBattle::footman]);

    // The total is now lifetime + 0.9 s. The quick corpse expired at lifetime + 0.8 s; the slow
    // one is due at lifetime + 1.5 s, which the next 0.7 s just passes.
    field.Run(lifetime - 0.7f); // 60.9 s after the quick death clip ended at 0.8 s
    EXPECT_EQ(CorpsePositions(battle.controller), (std::vector<Vector3>{slow}));
    field.Run(0.7f);
    EXPECT_TRUE(battle.controller.corpse.empty());
    EXPECT_EQ(field.LiveCopies("Model"), 2); // both sink, for a second each
    // The later sinking began at lifetime + 1.5 s, about 0.1 s ago, so 1.1 s more outlasts both.
    field.Run(1.1f);
    EXPECT_EQ(field.LiveCopies("Model"), 0);
    EXPECT_EQ(field.LiveCopies("Corpse"), 0);
}

TEST(EnvironmentTest, HeroPlaysItsDeathAndSinksWithoutACorpse)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    field.MakeHeroFighter(battle.user, Vector3(10, 0, 10), 1.0f).Death();
    field.Run(0.1f);
    // The model must have been cut loose from its entity. Without a parent it can go on playing
    // the clip although the entity's own object is already gone.
    const engine::GameObject* model = battle.scene.Find("Paladin model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), nullptr);
    ASSERT_NE(model->GetComponent<engine::Animation>(), nullptr);
    EXPECT_TRUE(model->GetComponent<engine::Animation>()->IsPlaying("death"));
    EXPECT_EQ(battle.scene.Find("Paladin"), nullptr);

    field.Run(2.1f); // the clip, then a second of sinking
    EXPECT_EQ(battle.scene.Find("Paladin model"), nullptr);
    EXPECT_TRUE(battle.controller.corpse.empty());
    EXPECT_EQ(field.LiveCopies("Corpse"), 0);
}

TEST(EnvironmentTest, BuildingRemainsSinkAtOnceWithoutACorpse)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(20, 0, 20)); // so the side stays in the match
    battle.MakeBuilding(battle.user, SmallBattle::farm, Vector3(10, 0, 10)).Death();
    // No death clip comes first, so the second of sinking starts with the death: the model is
    // still there at 0.5 s and gone at 1.1 s.
    field.Run(0.5f);
    ASSERT_NE(battle.scene.Find("Farm model"), nullptr);
    field.Run(0.6f);
    EXPECT_EQ(battle.scene.Find("Farm model"), nullptr);
    EXPECT_EQ(field.LiveCopies("Corpse"), 0);
}

TEST(EnvironmentTest, SinkingGoesToAnAbsoluteDepth)
{
    CombatField field;
    engine::Scene& scene = field.battle.scene;
    engine::GameObject& body = scene.CreateObject("Body");
    body.SetPosition(Vector3(5, 2, 5));
    engine::GameObject& shape = scene.CreateObject("Shape", &body);
    // Watches a child of the body that is passed in. The reference turns false once its object is
    // destroyed, so it shows both the movement and the end.
    const Ref<engine::GameObject> sinking = shape;
    Environment::BodyDestroy(body, 1.0f, nullptr);
    field.Run(0.5f); // half way from 2 down to -1
    ASSERT_TRUE(sinking);
    // Half of the way from 2 to -1 is 2 - 3 * 0.5 = 0.5. Sinking by one unit from the starting
    // height would give 1.5 here. The tolerance allows for the frame step.
    EXPECT_NEAR(sinking->position().y, 0.5f, 0.07f);
    EXPECT_FLOAT_EQ(sinking->position().x, 5.0f);
    field.Run(0.6f);
    EXPECT_FALSE(sinking);
    EXPECT_EQ(scene.Find("Body"), nullptr);
}

TEST(EnvironmentTest, CorpseUsedAtFiftyNineSecondsIsGoneAndItsExpiryNeverComes)
{
    for (const bool resurrected : {true, false}) {
        SCOPED_TRACE(resurrected ? "resurrection" : "necromancy");
        CombatField field;
        SmallBattle& battle = field.battle;
        const Vector3 grave(10, 0, 10);
        field.MakeFighter(battle.user, SmallBattle::footman, grave).Death();
        field.Run(1.1f);
        ASSERT_EQ(battle.controller.corpse.size(), 1u);
        ASSERT_EQ(battle.user.armyUnit.size(), 0u);
        // Read while the army is empty, so the 2 food added later can only belong to the risen
        // footman.
        const int food = battle.user.resources.food;
        field.Run(lifetime - 1.1f);
        // Still listed, since its lifetime counts from the end of the clip and not from the death.
        // Either call below takes it off the list, so the reference is not used after that.
        Corpse& corpse = *battle.controller.corpse.front();
        if (resurrected)
            corpse.Resurrection();
        else
            corpse.DestroyCommon();
        EXPECT_TRUE(battle.controller.corpse.empty());
        ASSERT_EQ(battle.user.armyUnit.size(), resurrected ? 1u : 0u);
        if (resurrected) {
            const Data& risen = *battle.user.armyUnit.front();
            EXPECT_EQ(risen.Position(), grave);
            EXPECT_EQ(risen.statistic, &battle.race.unit[SmallBattle::footman]);
            EXPECT_FLOAT_EQ(risen.health, 100.0f);
            EXPECT_EQ(battle.user.resources.food, food + 2);
        }
        field.Run(1.5f); // an expiry at 61 s would leave its remains sinking now
        EXPECT_EQ(field.LiveCopies("Corpse"), 0);
        EXPECT_EQ(field.LiveCopies("Model"), 0);
    }
}

TEST(EnvironmentTest, FelledTreeLeavesAStumpAndFallsOnlyInView)
{
    for (const bool inView : {true, false}) {
        SCOPED_TRACE(inView);
        CombatField field;
        engine::Scene& scene = field.battle.scene;
        engine::GameObject& tree = scene.CreateObject("Tree");
        tree.SetPosition(Vector3(7, 0, 9));
        // The renderer's culled flag is what decides whether the tree counts as seen; it sits on a
        // child, not on the tree itself.
        scene.CreateObject("Crown", &tree).AddComponent<engine::ModelRenderer>().culled = !inView;
        Environment::TreeFall(tree);
        field.Run(CombatField::frameTime);
        EXPECT_EQ(scene.Find("Tree"), nullptr);
        const engine::GameObject* stump = scene.Find("x");
        ASSERT_NE(stump, nullptr);
        EXPECT_EQ(stump->position(), Vector3(7, 0, 9));
        EXPECT_EQ(field.LiveCopies("FallingTree"), inView ? 1 : 0);
        // An unseen tree leaves only the stump, so there is no fall to follow.
        if (!inView)
            continue;
        EXPECT_LT(scene.Find("Trunk")->position().y, 0.0f);
        // With the first frame this makes 71, and the falling tree still exists; frame 72 removes
        // it. A fall one step shorter or longer fails one of the two checks.
        field.Run(70 * CombatField::frameTime); // 71 physics steps
        EXPECT_EQ(field.LiveCopies("FallingTree"), 1);
        field.Run(CombatField::frameTime);
        EXPECT_EQ(field.LiveCopies("FallingTree"), 0);
    }
}

TEST(EnvironmentTest, ExplosionSphereGrowsToItsRadiusAndGoes)
{
    CombatField field;
    Environment::Explosion(field.Template("Blast"), Vector3(5, 0, 5), 2.5f);
    field.Run(0.2f);
    const engine::GameObject* sphere = field.battle.scene.Find("Blast");
    ASSERT_NE(sphere, nullptr);
    // After 0.2 s the sphere has reached 0.3 of its radius, 0.3 * 2.5 = 0.75. By 0.7 s it must be
    // gone.
    EXPECT_NEAR(sphere->localScale.x, 0.3f * 2.5f, 0.05f);
    field.Run(0.5f);
    EXPECT_EQ(field.LiveCopies("Blast"), 0);
}

TEST(EnvironmentTest, TimedEffectsHoldOrTickAndStopWithTheirEntity)
{
    struct Case
    {
        const char* name;
        bool held;
        float duration;
        float delay;
        float deathAt; // seconds; 0 for never
        CountingEffect::Counts expected;
    };
    // The counts fit a first tick at once and one every 0.1 s after it: 0.25 s gives ticks at 0,
    // 0.1 and 0.2. Dying at 0.55 s or 0.58 s leaves the six ticks from 0 to 0.5, and the one due
    // at 0.6 must not come.
    const std::vector<Case> cases = {
        {"held: added once, taken back once", true, 1.0f, 0.0f, 0.0f, {1, 0, 1}},
        {"ticking 1.5 s: fifteen ticks", false, 1.5f, 0.0f, 0.0f, {1, 15, 1}},
        {"ticking 0.25 s: three ticks", false, 0.25f, 0.0f, 0.0f, {1, 3, 1}},
        {"ticking, the entity dies halfway: no removal", false, 1.0f, 0.0f, 0.55f, {1, 6, 0}},
        {"ticking, dying the frame before a tick: its body gets no more", false, 1.0f, 0.0f, 0.58f, {1, 6, 0}},
        {"held, dying the frame before the end: no removal", true, 1.0f, 0.0f, 0.98f, {1, 0, 0}},
        {"dying during the delay: never applied", true, 1.0f, 1.0f, 0.5f, {0, 0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CombatField field;
        SmallBattle& battle = field.battle;
        Data& unit = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
        CountingEffect::Counts counts;
        Environment::EffectAdd(std::make_shared<CountingEffect>(each.held, counts), unit, nullptr, each.duration, 1.0f, each.delay);
        if (each.deathAt > 0.0f) {
            field.Run(each.deathAt);
            unit.Death();
        }
        // Outlasts the longest case, a 1 s delay plus a 1 s effect, so that late calls after a
        // death would be counted too.
        field.Run(3.0f);
        EXPECT_EQ(counts.adds, each.expected.adds);
        EXPECT_EQ(counts.actions, each.expected.actions);
        EXPECT_EQ(counts.removes, each.expected.removes);
    }
}

TEST(EnvironmentTest, SummonEndsItsEntityAfterTheAbilitysDuration)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Data& summoned = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    const Ref<Data> alive = summoned;
    Ability ability;
    ability.duration = 2.0f;
    summoned.gameObject().AddComponent<Summon>().Beginning(ability, summoned);
    // The two runs enclose the 2 s duration, at 1.9 s and 2.1 s.
    field.Run(1.9f);
    EXPECT_TRUE(alive);
    field.Run(0.2f);
    EXPECT_FALSE(alive);
}
