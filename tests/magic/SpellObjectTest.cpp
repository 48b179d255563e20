#include "app/GameClasses.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/General.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LayerCollisionMatrix.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/TemplateLibrary.h"
#include "magic/Barrier.h"
#include "magic/Blizzard.h"
#include "magic/CapabilityTarget.h"
#include "magic/Fireball.h"
#include "magic/SpellAction.h"
#include "magic/SpellInfo.h"
#include "magic/Spell_Movement_Attack.h"
#include "support/CombatField.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
const char* const spellTemplates = R"([
  {"name": "Zone", "layer": 14,
   "components": [{"type": "ParticleSystem"}, {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1.5}},
                  {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "Barrier", "fields": {"particle": ""}}]},
  {"name": "TickingZone", "layer": 14,
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1.5}}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                  {"type": "Barrier", "fields": {"updateTime": 1.0}}]},
  {"name": "Aura", "layer": 14,
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1.5}}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                  {"type": "Barrier", "fields": {"setParent": true}}]},
  {"name": "Channel", "layer": 14,
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1.5}}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                  {"type": "Barrier", "fields": {"updateTime": 1.0, "locking": true}}]},
  {"name": "Bolt", "layer": 14,
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.3}}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                  {"type": "Fireball", "fields": {"speed": 0.25, "destroy": true}}],
   "children": [{"name": "Blast", "layer": 14, "active": false,
                 "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2.0}}, {"type": "Barrier"}]}]},
  {"name": "Breath", "layer": 14,
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.3}}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                  {"type": "Fireball", "fields": {"speed": 0.25}}]},
  {"name": "Storm",
   "components": [{"type": "Blizzard", "fields": {"amount": 3, "range": 3.0, "time": 1.0, "animation": ""}},
                  {"type": "Animation", "fields": {"clips": [{"name": "action", "length": 0.5}]}}]}
])";

// What a spell object did to each entity.
struct Calls
{
    int start = 0;
    int tick = 0;
    int end = 0;
    bool operator==(const Calls&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Calls& calls)
    {
        return out << "{start " << calls.start << ", tick " << calls.tick << ", end " << calls.end << "}";
    }
};

class CountingAction : public SpellAction
{
public:
    void Action(Data& data, const SpellInfo&) override { ++calls[&data].tick; }
    void ActionEnd(Data& data, const SpellInfo&) override { ++calls[&data].end; }
    void ActionStart(Data& data, const SpellInfo&) override { ++calls[&data].start; }

    Calls Of(const Data* data) const // the entity may be gone: only its address is looked up
    {
        const auto found = calls.find(data);
        return found == calls.end() ? Calls{} : found->second;
    }

private:
    std::map<const Data*, Calls> calls;
};

// A CombatField with the spell templates above and a hero of the user's side at (5, 0, 5)
// facing +z, whose "spell" and "spell1" clips loop so that a release shows. Units here are
// calm: without a detection volume and with the call for help blocked nobody starts a fight
// or runs to help, so nothing moves unless a test moves it.
struct SpellField
{
    SpellField() : caster(Calm(field.MakeHeroFighter(field.battle.user, Vector3(5, 0, 5))))
    {
        std::vector<std::string> problems;
        for (const auto& each : nlohmann::json::parse(spellTemplates))
            field.templates.LoadText("spells", each.dump(), problems);
        if (!problems.empty())
            throw std::runtime_error(problems.front());
        std::vector<engine::AnimationClip>& clips = caster.movement->animation->clips;
        clips.push_back({"spell", 1.0f, true});
        clips.push_back({"spell1", 1.0f, true});
    }

    static Data& Calm(Data& data)
    {
        engine::GameObject::DestroyImmediate(*data.gameObject().Find(General::detektorName));
        data.alarmBlock = true;
        return data;
    }

    Data& Enemy(Vector3 at) { return Calm(field.MakeFighter(field.battle.computer, SmallBattle::footman, at)); }
    Data& Friend(Vector3 at) { return Calm(field.MakeFighter(field.battle.user, SmallBattle::footman, at)); }

    // A copy of the template begun as the executor begins it; Fireballs fly along +z.
    template <class T = SpellParticle>
    T& Begin(const std::string& name, Data& owner, Vector3 at, std::shared_ptr<SpellAction> action, float duration)
    {
        engine::GameObject& copy = engine::GameObject::Instantiate(field.Template(name), at, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        T& spell = *copy.GetComponent<T>();
        spell.Beginning(SpellInfo(owner, 10.0f), std::move(action), duration);
        return spell;
    }

    // The storm begun and placed as the executor does it, followed by the cast's own order.
    void Storm(Vector3 at, float damage)
    {
        engine::GameObject& copy = engine::GameObject::Instantiate(field.Template("Storm"));
        CapabilityTarget target(at);
        copy.GetComponent<Blizzard>()->SpellBeginning(target, caster, damage);
        copy.SetPosition(at);
        caster.OrderNew();
    }

    const std::string& CasterClip() const { return caster.movement->animation->clip(); }

    CombatField field;
    Data& caster;
};
}

TEST(SpellObjectTest, ZoneWithoutTicksActsOnEnemiesWhenTheyEnterAndWhenTheyLeaveOrItEnds)
{
    SpellField spells;
    Data& inside = spells.Enemy(Vector3(20, 0, 20));
    Data& friendInside = spells.Friend(Vector3(20.7f, 0, 20));
    Data& outside = spells.Enemy(Vector3(20, 0, 25));
    Data& still = spells.field.MakeStill(spells.field.battle.computer, SmallBattle::footman, Vector3(19.3f, 0, 20)); // a trigger body
    auto counting = std::make_shared<CountingAction>();
    Barrier& zone = spells.Begin<Barrier>("Zone", spells.caster, Vector3(20, 0, 20), counting, 2.0f);
    const engine::Ref<engine::GameObject> object(zone.gameObject());
    const engine::Ref<engine::ParticleSystem> particles(*object->GetComponent<engine::ParticleSystem>());

    spells.field.Run(0.1f);
    EXPECT_EQ(counting->Of(&inside), (Calls{1, 0, 0}));
    EXPECT_EQ(counting->Of(&still), (Calls{1, 0, 0}));
    EXPECT_EQ(counting->Of(&friendInside), Calls{});
    EXPECT_EQ(counting->Of(&outside), Calls{});

    inside.SetPosition(Vector3(25, 0, 20));
    outside.SetPosition(Vector3(20, 0, 20.5f));
    spells.field.Run(0.1f);
    EXPECT_EQ(counting->Of(&inside), (Calls{1, 0, 1}));
    EXPECT_EQ(counting->Of(&outside), (Calls{1, 0, 0}));

    spells.field.Run(1.9f); // the end
    EXPECT_EQ(counting->Of(&outside), (Calls{1, 0, 1}));
    EXPECT_EQ(counting->Of(&still), (Calls{1, 0, 1}));
    EXPECT_EQ(object->GetComponent<Barrier>(), nullptr);
    EXPECT_FALSE(particles->isPlaying());

    inside.SetPosition(Vector3(20, 0, 20)); // too late: it reacts to nothing any more
    spells.field.Run(1.8f);
    EXPECT_EQ(counting->Of(&inside), (Calls{1, 0, 1}));
    EXPECT_EQ(counting->Of(&friendInside), Calls{});
    EXPECT_TRUE(object); // the particles fade for 2 s
    spells.field.Run(0.2f);
    EXPECT_FALSE(object);
}

TEST(SpellObjectTest, SlowingZoneGivesBackExactlyWhatItTookOnLeavingAndAtItsEnd)
{
    SpellField spells;
    Data& passing = spells.Enemy(Vector3(20, 0, 20));
    Data& staying = spells.Enemy(Vector3(20.5f, 0, 20.5f));
    passing.movement->speedMultiplier = 0.9f; // already slowed by something else
    spells.Begin("Zone", spells.caster, Vector3(20, 0, 20), std::make_shared<Spell_Movement_Attack>(0.2f, 0.3f), 2.0f);

    spells.field.Run(0.1f);
    EXPECT_FLOAT_EQ(passing.movement->speedMultiplier, 0.9f * 0.7f);
    EXPECT_FLOAT_EQ(passing.attack->speedMultiplier, 0.8f);
    EXPECT_FLOAT_EQ(staying.movement->speedMultiplier, 0.7f);

    passing.SetPosition(Vector3(25, 0, 20));
    spells.field.Run(0.1f);
    EXPECT_FLOAT_EQ(passing.movement->speedMultiplier, 0.9f);
    EXPECT_FLOAT_EQ(passing.attack->speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(staying.movement->speedMultiplier, 0.7f);

    spells.field.Run(2.0f);
    EXPECT_FLOAT_EQ(staying.movement->speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(staying.attack->speedMultiplier, 1.0f);
}

TEST(SpellObjectTest, TickingZoneTicksWhoeverIsInsideAndForgetsEntitiesRemovedInside)
{
    SpellField spells;
    Data& throughout = spells.Enemy(Vector3(20, 0, 20));
    Data& late = spells.Enemy(Vector3(20, 0, 25));
    const engine::Ref<Data> removed(spells.Enemy(Vector3(20.5f, 0, 20.5f)));
    auto counting = std::make_shared<CountingAction>();
    spells.Begin("TickingZone", spells.caster, Vector3(20, 0, 20), counting, 3.5f);

    spells.field.Run(1.5f); // the first tick at 1 s
    EXPECT_EQ(counting->Of(&throughout), (Calls{1, 1, 0}));
    const Data* gone = removed.Get();
    EXPECT_EQ(counting->Of(gone), (Calls{1, 1, 0}));
    engine::GameObject::DestroyImmediate(removed->gameObject());
    late.SetPosition(Vector3(19.3f, 0, 20));

    spells.field.Run(2.5f); // ticks at 2 and 3 s, the end at 3.5 s
    EXPECT_EQ(counting->Of(&throughout), (Calls{1, 3, 1}));
    EXPECT_EQ(counting->Of(&late), (Calls{1, 2, 1}));
    EXPECT_EQ(counting->Of(gone), (Calls{1, 1, 0})); // the map key only: the entity is gone
}

// The zone is part of its owner's object: it goes with it, and whoever it held is let go.
TEST(SpellObjectTest, CarriedZoneFollowsItsOwnerAndLetsGoWhenTheOwnerIsRemoved)
{
    SpellField spells;
    Data& owner = spells.Friend(Vector3(20, 0, 20));
    Data& enemy = spells.Enemy(Vector3(21, 0, 20));
    auto counting = std::make_shared<CountingAction>();
    const engine::Ref<engine::GameObject> aura(spells.Begin("Aura", owner, owner.Position(), counting, 10.0f).gameObject());
    spells.field.Run(0.1f);
    EXPECT_EQ(counting->Of(&enemy), (Calls{1, 0, 0}));

    owner.SetPosition(Vector3(30, 0, 30));
    spells.field.Run(0.1f);
    EXPECT_EQ(counting->Of(&enemy), (Calls{1, 0, 1}));
    enemy.SetPosition(Vector3(31, 0, 30));
    spells.field.Run(0.1f);
    EXPECT_EQ(counting->Of(&enemy), (Calls{2, 0, 1}));

    engine::GameObject::DestroyImmediate(owner.gameObject());
    EXPECT_EQ(counting->Of(&enemy), (Calls{2, 0, 2}));
    EXPECT_FALSE(aura);
}

// A channel of 3 s ticking every second, with something happening to its owner 1.5 s in.
TEST(SpellObjectTest, ChannelTicksWhileItsOwnerChannelsAndReleasesItOnlyWhenItRunsItsCourse)
{
    struct Case
    {
        const char* name;
        bool cast;                    // the owner's cast raises its order number to the lock's
        void (*midway)(Data& owner);  // at 1.5 s
        int ticks;
        bool released;                // the owner stops its "spell" clip
    };
    const Case cases[] = {
        {"runs its course", true, [](Data&) {}, 3, true},
        {"new order after the first tick", true, [](Data& owner) { owner.OrderNew(); }, 1, false},
        {"owner dies after the first tick", true, [](Data& owner) { owner.Death(); }, 1, false},
        {"owner removed after the first tick", true, [](Data& owner) { engine::GameObject::DestroyImmediate(owner.gameObject()); }, 1, false},
        {"owner is not the caster", false, [](Data&) {}, 0, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SpellField spells;
        const engine::Ref<Data> owner(spells.caster);
        Data& enemy = spells.Enemy(Vector3(20, 0, 20));
        auto counting = std::make_shared<CountingAction>();
        const engine::Ref<engine::GameObject> zone(spells.Begin("Channel", spells.caster, Vector3(20, 0, 20), counting, 3.0f).gameObject());
        if (each.cast)
            spells.caster.OrderNew();
        EXPECT_EQ(spells.CasterClip(), "spell");

        spells.field.Run(1.5f);
        each.midway(spells.caster);
        spells.field.Run(3.0f);
        EXPECT_EQ(counting->Of(&enemy), (Calls{1, each.ticks, 1}));
        if (owner && !owner->destruction) {
            EXPECT_EQ(spells.CasterClip() != "spell", each.released);
        }
        spells.field.Run(2.0f);
        EXPECT_FALSE(zone);
    }
}

TEST(SpellObjectTest, PiercingProjectileActsOnEveryoneInItsPathButItsOwner)
{
    SpellField spells;
    Data& friendInPath = spells.Friend(Vector3(5, 0, 11));
    Data& enemy = spells.Enemy(Vector3(5, 0, 18));
    Data& farther = spells.Enemy(Vector3(5, 0, 25));
    Data& aside = spells.Enemy(Vector3(7, 0, 15));
    auto counting = std::make_shared<CountingAction>();
    const engine::GameObject& breath = spells.Begin("Breath", spells.caster, spells.caster.Position(), counting, 2.0f).gameObject();
    EXPECT_FLOAT_EQ(breath.position().z, 5.3f); // in front of the caster by its size
    EXPECT_FLOAT_EQ(breath.position().y, 1.0f);

    spells.field.Run(2.1f);
    for (const Data* struck : {&friendInPath, &enemy, &farther})
        EXPECT_EQ(counting->Of(struck), (Calls{1, 0, 0}));
    EXPECT_EQ(counting->Of(&aside), Calls{});
    EXPECT_EQ(counting->Of(&spells.caster), Calls{});
}

// Two enemies side by side are met in the same physics step: the first one ends the flight.
TEST(SpellObjectTest, StoppingProjectilePassesFriendsAndEndsAtTheFirstEnemy)
{
    SpellField spells;
    Data& friendInPath = spells.Friend(Vector3(5, 0, 11));
    Data& left = spells.Enemy(Vector3(4.65f, 0, 18));
    Data& right = spells.Enemy(Vector3(5.35f, 0, 18));
    Data& behind = spells.Enemy(Vector3(5, 0, 25));
    auto counting = std::make_shared<CountingAction>();
    Fireball& bolt = spells.Begin<Fireball>("Bolt", spells.caster, spells.caster.Position(), counting, 2.0f);
    const engine::Ref<engine::GameObject> object(bolt.gameObject());

    spells.field.Run(1.2f);
    EXPECT_EQ(counting->Of(&friendInPath), Calls{});
    EXPECT_EQ(counting->Of(&left).start + counting->Of(&right).start, 1);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponent<Fireball>(), nullptr);
    const Vector3 stopped = object->position();
    EXPECT_NEAR(stopped.z, 17.5f, 0.25f); // where the volumes met
    EXPECT_FALSE(object->GetChild(0).activeSelf()); // no explosion without the flag

    spells.field.Run(1.0f);
    EXPECT_EQ(counting->Of(&behind), Calls{});
    EXPECT_EQ(object->position(), stopped);
    spells.field.Run(1.0f);
    EXPECT_FALSE(object);
}

// The blast acts once on every enemy it finds; the enemy hit also took the bolt's own blow.
TEST(SpellObjectTest, ExplodingProjectileSetsOffItsBlastWhereItHitsOrWhereItTimesOut)
{
    struct Case
    {
        const char* name;
        float duration;
        bool hit;         // an enemy stands in the path
        Vector3 bystander; // an enemy beside the path, where the blast reaches it
        float blastZ;
    };
    const Case cases[] = {
        {"hit", 2.0f, true, Vector3(6.5f, 0, 17.5f), 17.4f},
        {"timed out", 0.5f, false, Vector3(6.5f, 0, 11.5f), 11.55f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SpellField spells;
        Data* struck = each.hit ? &spells.Enemy(Vector3(5, 0, 18)) : nullptr;
        Data& bystander = spells.Enemy(each.bystander);
        auto counting = std::make_shared<CountingAction>();
        Fireball& bolt = spells.Begin<Fireball>("Bolt", spells.caster, spells.caster.Position(), counting, each.duration);
        bolt.explosion = true;
        const engine::GameObject& blast = bolt.gameObject().GetChild(0);

        spells.field.Run(1.2f);
        EXPECT_TRUE(blast.activeSelf());
        EXPECT_NEAR(blast.position().z, each.blastZ, 0.3f);
        EXPECT_EQ(counting->Of(&bystander), (Calls{1, 0, 1}));
        if (struck) {
            EXPECT_EQ(counting->Of(struck), (Calls{2, 0, 1}));
        }
        EXPECT_EQ(blast.GetComponent<Barrier>(), nullptr); // 0.1 s, then it fades with the bolt
    }
}

TEST(SpellObjectTest, BlizzardStrikesEnemiesInRangeAmountTimesThenReleasesItsCaster)
{
    SpellField spells;
    Data& inside = spells.Enemy(Vector3(20, 0, 22.5f));  // 2.5 from the centre: reached
    Data& outside = spells.Enemy(Vector3(22.8f, 0, 20)); // 2.8: its size takes it out of 3
    Data& friendInside = spells.Friend(Vector3(20, 0, 20));
    spells.Storm(Vector3(20, 0, 20), 10.0f);
    EXPECT_EQ(spells.CasterClip(), "spell1");

    spells.field.Run(1.1f);
    EXPECT_FLOAT_EQ(inside.health, 90.0f);
    spells.field.Run(2.0f);
    EXPECT_FLOAT_EQ(inside.health, 70.0f);
    EXPECT_FLOAT_EQ(outside.health, 100.0f);
    EXPECT_FLOAT_EQ(friendInside.health, 100.0f);
    EXPECT_EQ(spells.field.LiveCopies("Storm"), 0);
    EXPECT_NE(spells.CasterClip(), "spell1");
    spells.field.Run(2.0f);
    EXPECT_FLOAT_EQ(inside.health, 70.0f);
}

TEST(SpellObjectTest, BlizzardVanishesAtOnceWhenItsCasterIsOrderedDiesOrGoes)
{
    struct Case
    {
        const char* name;
        void (*interrupt)(Data& caster);
    };
    const Case cases[] = {
        {"moved", [](Data& caster) {
             caster.movement->MovementStart({Vector2(5, 5), Vector2(8, 5)}, false, nullptr, false);
             caster.OrderNew();
         }},
        {"dies", [](Data& caster) { caster.Death(); }},
        {"removed", [](Data& caster) { engine::GameObject::DestroyImmediate(caster.gameObject()); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SpellField spells;
        Data& enemy = spells.Enemy(Vector3(20, 0, 20));
        spells.Storm(Vector3(20, 0, 20), 10.0f);
        spells.field.Run(1.5f);
        EXPECT_FLOAT_EQ(enemy.health, 90.0f);

        each.interrupt(spells.caster);
        spells.field.Run(CombatField::frameTime);
        EXPECT_EQ(spells.field.LiveCopies("Storm"), 0);
        spells.field.Run(3.0f);
        EXPECT_FLOAT_EQ(enemy.health, 90.0f);
    }
}

// The casts look for these components on the ability templates and do nothing without them.
TEST(SpellObjectTest, ShippedSpellTemplatesCarryTheSpellObjectsTheirCastsNeed)
{
    GameClasses::Register();
    engine::TemplateLibrary library;
    engine::LayerCollisionMatrix layers;
    std::vector<std::string> problems;
    library.LoadFolder(ROTSOIL_DATA_DIR "/prefabs", problems);
    layers.LoadFile(ROTSOIL_DATA_DIR "/physics.json", problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    const int ground = layers.NameToLayer("UnitGround");
    const int air = layers.NameToLayer("UnitAir");
    // A trigger volume that notices walking and flying units alike. A kinematic body carries
    // it, so that it meets every entity's volume, still bodies and buildings included.
    auto touches = [&](const engine::GameObject& object) {
        const engine::Collider* volume = object.GetComponent<engine::Collider>();
        const engine::Rigidbody* carrier = nullptr;
        for (const engine::GameObject* above = &object; above && !carrier; above = above->parent())
            carrier = above->GetComponent<engine::Rigidbody>();
        return volume && volume->isTrigger && carrier && carrier->isKinematic && layers.Collides(object.layer, ground) &&
               layers.Collides(object.layer, air);
    };

    for (const char* name : {"BlueFireball", "BreathOfDeath"}) {
        SCOPED_TRACE(name);
        const engine::GameObject& projectile = *library.Find(name);
        EXPECT_NE(projectile.GetComponent<Fireball>(), nullptr);
        EXPECT_TRUE(touches(projectile));
    }
    // Dark flames make the blue fireball explode: its first child is the blast, off until then.
    const engine::GameObject& blast = library.Find("BlueFireball")->GetChild(0);
    EXPECT_FALSE(blast.activeSelf());
    EXPECT_NE(blast.GetComponent<SpellParticle>(), nullptr);
    EXPECT_TRUE(touches(blast));

    struct Zone
    {
        const char* name;
        bool ticks; // it deals damage at its ticks
    };
    for (const Zone& each : {Zone{"WallOfColdFire", false}, Zone{"IceVolcano", true}, Zone{"PurifyingFire", true}, Zone{"DarkRitual", true}}) {
        SCOPED_TRACE(each.name);
        const engine::GameObject& zone = *library.Find(each.name);
        const Barrier* barrier = zone.GetComponent<Barrier>();
        ASSERT_NE(barrier, nullptr);
        EXPECT_EQ(barrier->updateTime > 0.0f, each.ticks);
        EXPECT_TRUE(touches(zone));
    }
    // Owned by its target, not by the caster: as a channel it would end at its first check.
    EXPECT_FALSE(library.Find("PurifyingFire")->GetComponent<Barrier>()->locking);

    // The strikes wait for the storm's "action" clip to finish: a looping one would stop them.
    const Blizzard* storm = library.Find("Blizzard")->GetComponent<Blizzard>();
    ASSERT_NE(storm, nullptr);
    ASSERT_TRUE(storm->animation);
    EXPECT_GT(storm->animation->ClipLength("action"), 0.0f);
    for (const engine::AnimationClip& clip : storm->animation->clips)
        EXPECT_FALSE(clip.loop) << clip.name;
}
