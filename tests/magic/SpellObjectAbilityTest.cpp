#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/Spell.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Fireball.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "support/MagicField.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
const Vector3 casterPlace(10, 0, 10);
const engine::Colour purple(240.0f / 255.0f, 0.0f, 1.0f, 1.0f);
// Spell positions of the hero; every spell is at level 1, so a spell's value is value + levelBonus.
constexpr int fireSpell = 0;
constexpr int zoneSpell = 1;
constexpr int flamesSpell = 3;

// The shipped spell templates on a MagicField, cast by a quiet hero of the user's side at
// `casterPlace`. Units that spells touch are still ones: a body the zones and projectiles
// meet, no sensor and the call for help blocked, so nobody starts a fight or runs to one.
struct SpellStage
{
    SpellStage()
    {
        std::vector<std::string> problems;
        for (const char* name : {"BlueFireball", "BreathOfDeath", "DarkRitual", "IceVolcano", "PurifyingFire", "WallOfColdFire", "Blizzard"})
            magic.templates.LoadFile(std::string(ROTSOIL_DATA_DIR) + "/prefabs/" + name + ".json", problems);
        if (!problems.empty())
            throw std::runtime_error(problems.front());
    }

    // A hero spell on its shipped template.
    Spell& ShippedSpell(const std::string& name, float value, float levelBonus, float duration)
    {
        Spell& spell = magic.NewSpell(name, value, levelBonus);
        spell.prefab = magic.templates.Find(Extends::RemoveSpace(name));
        spell.duration = duration;
        return spell;
    }

    void LightDarkFlames(float duration)
    {
        Spell& flames = magic.NewSpell("Dark Flames", 0.0f);
        flames.duration = duration;
        magic.Cast(flames, hero, flamesSpell);
    }
    bool DarkFlamesActive() const { return hero.GetSpellcaster()->HavingAdditionalEffect(); }
    // A clip for the hero, which is quiet and has none: it shows whether a channel holds it.
    const engine::Animation& GiveClip(const std::string& name)
    {
        engine::Animation& animation = hero.gameObject().AddComponent<engine::Animation>();
        animation.clips = {{name, 1.0f, true}};
        hero.movement->animation = animation;
        return animation;
    }

    Data& Enemy(Vector3 at) { return Calm(magic.field.MakeStill(computer, SmallBattle::footman, at)); }
    Data& Friend(Vector3 at) { return Calm(magic.field.MakeStill(user, SmallBattle::footman, at)); }
    static Data& Calm(Data& data)
    {
        data.alarmBlock = true;
        return data;
    }

    // The first living copy of a template in the scene.
    engine::GameObject* Copy(const std::string& name) const
    {
        for (const auto& root : magic.battle.scene.Roots())
            if (root->name == name && !root->IsBeingDestroyed())
                return root.get();
        return nullptr;
    }
    static engine::Colour ColourOf(const engine::GameObject& copy) { return copy.GetComponent<engine::ParticleSystem>()->startColour; }
    engine::Colour TemplateColour(const std::string& name) const
    {
        return magic.templates.Find(name)->GetComponent<engine::ParticleSystem>()->startColour;
    }

    MagicField magic;
    Contender& user = magic.user;
    Contender& computer = magic.computer;
    Data& hero = magic.MakeHero(user, casterPlace, {1, 1, 1, 1});
};

float Lost(const Data& data)
{
    return static_cast<float>(data.HealthMax()) - data.health;
}

struct FlamesCase
{
    const char* name;
    bool darkFlames;
};
const FlamesCase withAndWithout[] = {{"without dark flames", false}, {"with dark flames", true}};
}

// The fireball flies at the target point, not where the caster faces, and stops at the first
// enemy. Under dark flames its blast strikes around the hit, the struck unit a second time,
// even though the flames went out during the flight.
TEST(SpellObjectAbilityTest, BlueFireballHitsOneEnemyAndExplodesOnlyUnderDarkFlames)
{
    for (const FlamesCase& flames : withAndWithout) {
        SCOPED_TRACE(flames.name);
        SpellStage stage;
        Data& struck = stage.Enemy(Vector3(16, 0, 10));
        Data& beside = stage.Enemy(Vector3(16, 0, 11.8f));
        Data& ahead = stage.Enemy(Vector3(10, 0, 16)); // where the hero faces
        Spell& fireball = stage.ShippedSpell("Blue Fireball", 20.0f, 10.0f, 2.0f); // 30
        if (flames.darkFlames)
            stage.LightDarkFlames(0.2f);

        stage.magic.Cast(fireball, stage.hero, fireSpell, MagicField::At(struck.Position()));
        const engine::Ref<engine::GameObject> flying(stage.Copy("BlueFireball"));
        ASSERT_TRUE(flying);
        EXPECT_EQ(SpellStage::ColourOf(*flying), flames.darkFlames ? purple : stage.TemplateColour("BlueFireball"));
        stage.magic.Run(1.0f);
        EXPECT_FALSE(stage.DarkFlamesActive());
        EXPECT_FLOAT_EQ(Lost(struck), flames.darkFlames ? 60.0f : 30.0f);
        EXPECT_FLOAT_EQ(Lost(beside), flames.darkFlames ? 30.0f : 0.0f);
        EXPECT_FLOAT_EQ(Lost(ahead), 0.0f);
        EXPECT_EQ(flying->GetComponent<Fireball>(), nullptr);
        stage.magic.Run(2.0f);
        EXPECT_FALSE(flying);
        EXPECT_FLOAT_EQ(Lost(beside), flames.darkFlames ? 30.0f : 0.0f);
    }
}

TEST(SpellObjectAbilityTest, BreathOfDeathPiercesEveryoneInItsPathUpToItsReach)
{
    SpellStage stage;
    Data& first = stage.Enemy(Vector3(13, 0, 10));
    Data& friendInPath = stage.Friend(Vector3(15, 0, 10));
    Data& second = stage.Enemy(Vector3(18, 0, 10));
    Data& beyondReach = stage.Enemy(Vector3(23, 0, 10)); // the breath ends at x = 21.25
    stage.magic.Cast(stage.ShippedSpell("Breath Of Death", 20.0f, 10.0f, 1.5f), stage.hero, fireSpell, MagicField::At(Vector3(20, 0, 10)));

    stage.magic.Run(2.0f);
    EXPECT_FLOAT_EQ(Lost(first), 30.0f);
    EXPECT_FLOAT_EQ(Lost(friendInPath), 30.0f);
    EXPECT_FLOAT_EQ(Lost(second), 30.0f);
    EXPECT_FLOAT_EQ(Lost(beyondReach), 0.0f);
}

// The wall lies across the line from the hero to the point, 6 long and 1 deep. Its attack
// slow is the spell value times 0 or 1.
TEST(SpellObjectAbilityTest, WallOfColdFireLiesAcrossTheLineAndSlowsAttacksOnlyUnderDarkFlames)
{
    struct Case
    {
        const char* name;
        bool darkFlames;
        Vector3 along; // unit step along the line from the hero to the point
    };
    const Case cases[] = {{"north, without dark flames", false, Vector3(0, 0, 1)},
                          {"east, without dark flames", false, Vector3(1, 0, 0)},
                          {"north, with dark flames", true, Vector3(0, 0, 1)},
                          {"east, with dark flames", true, Vector3(1, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpellStage stage;
        const Vector3 point = casterPlace + 6.0f * c.along;
        const Vector3 across(c.along.z, 0, c.along.x);
        Data& onTheWall = stage.Enemy(point + 2.0f * across);
        Data& behind = stage.Enemy(point + 1.2f * c.along);
        if (c.darkFlames)
            stage.LightDarkFlames(5.0f);

        stage.magic.Cast(stage.ShippedSpell("Wall Of Cold Fire", 0.2f, 0.1f, 1.0f), stage.hero, zoneSpell, MagicField::At(point)); // 0.3
        const engine::GameObject* wall = stage.Copy("WallOfColdFire");
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(SpellStage::ColourOf(*wall), c.darkFlames ? purple : stage.TemplateColour("WallOfColdFire"));
        stage.magic.Run(0.1f);
        EXPECT_FLOAT_EQ(onTheWall.movement->speedMultiplier, 0.7f);
        EXPECT_FLOAT_EQ(onTheWall.attack->speedMultiplier, c.darkFlames ? 0.7f : 1.0f);
        EXPECT_FLOAT_EQ(behind.movement->speedMultiplier, 1.0f);
        stage.magic.Run(1.0f); // the wall is gone
        EXPECT_FLOAT_EQ(onTheWall.movement->speedMultiplier, 1.0f);
        EXPECT_FLOAT_EQ(onTheWall.attack->speedMultiplier, 1.0f);
        EXPECT_FLOAT_EQ(Lost(onTheWall), 0.0f);
    }
}

// The fire belongs to the tapped friend: it burns the friend's enemies at every tick, spares
// the friend's team and, only under dark flames, heals the friend 0.2 times the spell value
// for each enemy burnt.
TEST(SpellObjectAbilityTest, PurifyingFireHealsTheTappedUnitOnlyUnderDarkFlames)
{
    for (const FlamesCase& flames : withAndWithout) {
        SCOPED_TRACE(flames.name);
        SpellStage stage;
        Data& tapped = stage.Friend(Vector3(20, 0, 20));
        tapped.HealthState(-50.0f);
        Data& friendNear = stage.Friend(Vector3(19, 0, 20));
        Data& east = stage.Enemy(Vector3(21, 0, 20));
        Data& north = stage.Enemy(Vector3(20, 0, 21.2f));
        Data& far = stage.Enemy(Vector3(20, 0, 25));
        if (flames.darkFlames)
            stage.LightDarkFlames(5.0f);

        stage.magic.Cast(stage.ShippedSpell("Purifying Fire", 8.0f, 4.0f, 2.5f), stage.hero, zoneSpell, MagicField::On(tapped)); // 12
        const engine::GameObject* fire = tapped.gameObject().Find("PurifyingFire"); // it goes with the unit
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(SpellStage::ColourOf(*fire), flames.darkFlames ? purple : stage.TemplateColour("PurifyingFire"));
        stage.magic.Run(3.0f); // ticks at 1 and 2 s
        EXPECT_FLOAT_EQ(Lost(east), 24.0f);
        EXPECT_FLOAT_EQ(Lost(north), 24.0f);
        EXPECT_FLOAT_EQ(Lost(far), 0.0f);
        EXPECT_FLOAT_EQ(Lost(friendNear), 0.0f);
        EXPECT_FLOAT_EQ(Lost(tapped), flames.darkFlames ? 50.0f - 2 * 2 * 0.2f * 12.0f : 50.0f);
    }
}

TEST(SpellObjectAbilityTest, PurifyingFireWithoutALivingTargetIsRefusedAndCostsNothing)
{
    SpellStage stage;
    Spell& fire = stage.ShippedSpell("Purifying Fire", 8.0f, 4.0f, 2.5f);
    fire.mana = 40;
    stage.magic.Cast(fire, stage.hero, zoneSpell, MagicField::At(Vector3(20, 0, 20)));
    EXPECT_EQ(stage.magic.Message(), "No target");
    EXPECT_FLOAT_EQ(stage.hero.wizard->mana, 100.0f);
    EXPECT_EQ(stage.magic.LiveCopies("PurifyingFire"), 0);
}

// The slow is divided out by exactly the factors it multiplied in, whatever else slowed the unit.
TEST(SpellObjectAbilityTest, IceVolcanoSlowIsUndoneExactlyWhenTheUnitLeaves)
{
    SpellStage stage;
    const Vector3 point(20, 0, 20);
    Data& leaving = stage.Enemy(point + Vector3(1, 0, 0));
    Data& staying = stage.Enemy(point + Vector3(0, 0, 1));
    leaving.movement->speedMultiplier = 0.9f;
    leaving.attack->speedMultiplier = 0.85f;
    stage.magic.Cast(stage.ShippedSpell("Ice Volcano", 6.0f, 4.0f, 3.5f), stage.hero, zoneSpell, MagicField::At(point)); // 10

    stage.magic.Run(0.1f);
    EXPECT_FLOAT_EQ(leaving.movement->speedMultiplier, 0.9f * 0.7f);
    EXPECT_FLOAT_EQ(leaving.attack->speedMultiplier, 0.85f * 0.8f);
    stage.magic.Run(1.0f); // the first tick
    EXPECT_FLOAT_EQ(Lost(leaving), 10.0f);

    leaving.gameObject().SetPosition(point + Vector3(8, 0, 0));
    stage.magic.Run(0.1f);
    EXPECT_FLOAT_EQ(leaving.movement->speedMultiplier, 0.9f);
    EXPECT_FLOAT_EQ(leaving.attack->speedMultiplier, 0.85f);
    EXPECT_FLOAT_EQ(staying.movement->speedMultiplier, 0.7f);
    stage.magic.Run(3.0f); // ticks at 2 and 3 s, then the end
    EXPECT_FLOAT_EQ(Lost(leaving), 10.0f);
    EXPECT_FLOAT_EQ(Lost(staying), 30.0f);
    EXPECT_FLOAT_EQ(staying.movement->speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(staying.attack->speedMultiplier, 1.0f);
}

// The cast raises the hero's order number to the one the channel locked it with, so the ritual
// runs its course; a later order ends it after the next wait. The channel clip shows whether
// the hero was released.
TEST(SpellObjectAbilityTest, DarkRitualChannelsAroundTheHeroUntilItsTicksAreSpentOrItIsOrderedAway)
{
    struct Case
    {
        const char* name;
        float orderAt; // seconds after the cast; 0: never
        float lost;
        bool released;
    };
    const Case cases[] = {{"channelled to the end", 0.0f, 3 * 10.0f, true}, {"ordered away after the first tick", 1.5f, 10.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpellStage stage;
        const engine::Animation& clips = stage.GiveClip("spell");
        Data& near = stage.Enemy(casterPlace + Vector3(1.5f, 0, 0));
        Data& friendNear = stage.Friend(casterPlace + Vector3(0, 0, 1.5f));
        Spell& ritual = stage.ShippedSpell("Dark Ritual", 6.0f, 4.0f, 3.0f); // 10
        ritual.mana = 40;

        stage.magic.Cast(ritual, stage.hero, zoneSpell);
        EXPECT_FLOAT_EQ(stage.hero.wizard->mana, 60.0f);
        EXPECT_EQ(clips.clip(), "spell");
        if (c.orderAt > 0.0f) {
            stage.magic.Run(c.orderAt);
            stage.hero.OrderNew();
        }
        stage.magic.Run(5.5f - c.orderAt); // past the end and the particles' fade
        EXPECT_FLOAT_EQ(Lost(near), c.lost);
        EXPECT_FLOAT_EQ(Lost(friendNear), 0.0f);
        EXPECT_EQ(stage.Copy("DarkRitual"), nullptr);
        EXPECT_EQ(clips.clip().empty(), c.released);
    }
}

TEST(SpellObjectAbilityTest, BlizzardCastThroughTheExecutorStrikesItsCountAndReleasesTheHero)
{
    SpellStage stage;
    const engine::Animation& clips = stage.GiveClip("spell1");
    const Vector3 point(20, 0, 20);
    Data& struck = stage.Enemy(point + Vector3(1, 0, 0));
    Data& outside = stage.Enemy(point + Vector3(4, 0, 0));
    Spell& blizzard = stage.ShippedSpell("Blizzard", 10.0f, 5.0f, 0.0f); // 15 a strike
    blizzard.mana = 50;

    stage.magic.Cast(blizzard, stage.hero, zoneSpell, MagicField::At(point));
    EXPECT_FLOAT_EQ(stage.hero.wizard->mana, 50.0f);
    stage.magic.Run(2.0f); // one strike at 1.5 s
    EXPECT_FLOAT_EQ(Lost(struck), 15.0f);
    EXPECT_EQ(clips.clip(), "spell1");
    const engine::GameObject* storm = stage.Copy("Blizzard");
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->position(), point);
    stage.magic.Run(3.0f); // strikes at 3 and 4.5 s, then the release
    EXPECT_FLOAT_EQ(Lost(struck), 45.0f);
    EXPECT_FLOAT_EQ(Lost(outside), 0.0f);
    EXPECT_EQ(stage.Copy("Blizzard"), nullptr);
    EXPECT_TRUE(clips.clip().empty());
}

// The end is a call scheduled on the side's executor, which the hero's other casts leave alone.
// A second cast before the end schedules a second end; the first one puts the flames out.
TEST(SpellObjectAbilityTest, DarkFlamesEndDurationAfterTheCastWhateverTheHeroCastsMeanwhile)
{
    SpellStage stage;
    stage.LightDarkFlames(2.0f);
    EXPECT_TRUE(stage.DarkFlamesActive());
    stage.magic.Run(0.5f);
    stage.magic.Cast(stage.ShippedSpell("Wall Of Cold Fire", 0.2f, 0.1f, 1.0f), stage.hero, zoneSpell, MagicField::At(Vector3(10, 0, 16)));
    stage.magic.Run(0.5f);
    stage.magic.Cast(stage.ShippedSpell("Blue Fireball", 20.0f, 10.0f, 2.0f), stage.hero, fireSpell, MagicField::At(Vector3(10, 0, 16)));
    stage.magic.Run(0.9f);
    EXPECT_TRUE(stage.DarkFlamesActive());
    stage.magic.Run(0.2f);
    EXPECT_FALSE(stage.DarkFlamesActive());

    stage.LightDarkFlames(2.0f);
    stage.magic.Run(1.0f);
    stage.LightDarkFlames(2.0f);
    stage.magic.Run(1.1f);
    EXPECT_FALSE(stage.DarkFlamesActive());
}

TEST(SpellObjectAbilityTest, DarkFlamesEndingAfterTheHeroIsGoneTouchesNothing)
{
    SpellStage stage;
    stage.LightDarkFlames(1.0f);
    engine::GameObject::DestroyImmediate(stage.hero.gameObject());
    EXPECT_FALSE(stage.magic.Executor(stage.user).darkFlamesHero);
    stage.magic.Run(1.5f);
    EXPECT_FALSE(stage.magic.Executor(stage.user).IsInvoking("DarkFlamesEnd"));
}
