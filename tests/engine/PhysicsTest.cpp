/*
 * Tests the physics world through whole scene frames: bodies pushing each other, static volumes,
 * trigger notifications, and ray and overlap queries. Helpers build units, blocks and zones,
 * Walker moves bodies by a fixed distance per step, and Run advances one physics step per frame.
 * Trigger results land in the global maps heard and inside, keyed by object name, so tests can
 * read them after the objects are gone and must clear them before names are reused. The query
 * tests use a fixed set of shapes and read the world without stepping it.
 */
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineClasses.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/TemplateLibrary.h"
#include "engine/TerrainCollider.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Scene;
using engine::SphereCollider;
using engine::TerrainCollider;

namespace
{
// These numbers have to agree with physics.json, which the fixture loads;
// TheGameLayersMeetAsDescribed checks two of them against the names in the file.
constexpr int terrain = 0;
constexpr int ground = 8;
constexpr int air = 9;
constexpr int building = 10;
constexpr int obstacle = 11;
constexpr int sensorGround = 13;
constexpr int sensorAir = 14;

// Trigger notifications by the name of the object that received them; kept outside the
// components so that the counts of a removed object can still be read.
struct Heard
{
    int enters = 0;
    int exits = 0;
    std::vector<std::string> met;
};
std::map<std::string, Heard> heard;

// Counts are filed under the name the object has when the call comes. Two objects of the same name
// share one entry, which is why a test renames one sensor of two copies.
class TriggerCounter : public Component
{
public:
    static void Describe(engine::ClassBuilder<TriggerCounter>& c) { c.Name("PhysicsTestTriggerCounter"); }
    void OnTriggerEnter(Collider& other) override
    {
        Heard& mine = heard[gameObject().name];
        ++mine.enters;
        mine.met.push_back(other.gameObject().name);
    }
    void OnTriggerExit(Collider&) override { ++heard[gameObject().name].exits; }
};

// Removes whatever it meets on the spot, in the middle of the notifications.
class Remover : public Component
{
public:
    static void Describe(engine::ClassBuilder<Remover>& c) { c.Name("PhysicsTestRemover"); }
    // The other object is gone before this call returns, so whoever sends the notifications must
    // not touch it for the other half of the pair.
    void OnTriggerEnter(Collider& other) override { GameObject::DestroyImmediate(other.gameObject()); }
};

// Unit motion as the game does it: a fixed distance per physics step towards a goal.
class Walker : public Component
{
public:
    static void Describe(engine::ClassBuilder<Walker>& c) { c.Name("PhysicsTestWalker"); }
    void FixedUpdate() override
    {
        const Vector3 at = gameObject().position();
        const Vector3 way = goal - at;
        const float left = glm::length(way);
        // The last stretch goes straight to the goal. That avoids overshooting and also a division
        // by zero once the walker stands on its goal. The object needs a Rigidbody, as the result
        // is used unchecked.
        GetComponent<Rigidbody>()->MovePosition(left <= speed ? goal : at + way * (speed / left));
    }
    Vector3 goal{0.0f};
    float speed = 0.1f;
};

// Leaves out height, because units are placed by their feet and zones by their centre.
float GroundDistance(const GameObject& a, const GameObject& b)
{
    const Vector3 between = a.position() - b.position();
    return glm::length(Vector2(between.x, between.z));
}

class PhysicsTest : public ::testing::Test
{
protected:
    PhysicsTest()
    {
        // heard and the time scale are global, so both are set afresh here. The matrix comes from
        // the game's own data file, so changing the layer pairs there can change these results.
        heard.clear();
        engine::Time::SetTimeScale(1.0f);
        engine::LayerCollisionMatrix layers;
        std::vector<std::string> problems;
        EXPECT_TRUE(layers.LoadFile(ROTSOIL_DATA_DIR "/physics.json", problems)) << problems.front();
        scene.SetPhysics(std::make_unique<PhysicsWorld>(layers));
        // The scene takes ownership of the world; this pointer is only a view of it and lasts no
        // longer than the scene.
        world = PhysicsWorld::Of(scene);
    }

    // The position is the unit's foot: a capsule of height 2 centred at y 1 reaches from 0 to 2.
    // With the default radius two units touch at a distance of 1.0, the number behind many limits
    // below.
    GameObject& Unit(const std::string& name, Vector3 at, int layer = ground, float radius = 0.5f)
    {
        GameObject& unit = scene.CreateObject(name);
        unit.layer = layer;
        unit.SetPosition(at);
        CapsuleCollider& body = unit.AddComponent<CapsuleCollider>();
        body.radius = radius;
        body.height = 2.0f;
        body.center = {0.0f, 1.0f, 0.0f};
        unit.AddComponent<Rigidbody>();
        return unit;
    }

    Walker& Walk(GameObject& unit, Vector3 goal)
    {
        Walker& walker = unit.AddComponent<Walker>();
        walker.goal = goal;
        return walker;
    }

    // The position is the middle of the box, so a block 2 high stands on the ground at y 1. It
    // gets no Rigidbody and is therefore a static volume.
    GameObject& Block(const std::string& name, Vector3 at, Vector3 size, float yawDegrees = 0.0f, int layer = obstacle)
    {
        GameObject& block = scene.CreateObject(name);
        block.layer = layer;
        block.SetPosition(at);
        block.SetRotation(glm::angleAxis(glm::radians(yawDegrees), Vector3(0.0f, 1.0f, 0.0f)));
        block.AddComponent<BoxCollider>().size = size;
        return block;
    }

    // The zone gets no Rigidbody. Tests that move a zone, or want it to meet static volumes, have
    // to add one.
    GameObject& Zone(const std::string& name, Vector3 at, float radius, int layer)
    {
        GameObject& zone = scene.CreateObject(name);
        zone.layer = layer;
        zone.SetPosition(at);
        SphereCollider& volume = zone.AddComponent<SphereCollider>();
        volume.radius = radius;
        volume.isTrigger = true;
        zone.AddComponent<TriggerCounter>();
        return zone;
    }

    // A frame exactly as long as the fixed time step makes one physics step, so step counts and
    // distances can be worked out: a default walker covers 0.1 per step.
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            scene.Frame(engine::Time::fixedDeltaTime);
    }

    Scene scene;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, UnitsWalkingIntoEachOtherArePushedApartAndEndApart)
{
    GameObject& left = Unit("left", {0.0f, 0.0f, 0.0f});
    GameObject& right = Unit("right", {3.0f, 0.0f, 0.0f});
    Walker& leftWalker = Walk(left, {3.0f, 0.0f, 0.0f});
    Walker& rightWalker = Walk(right, {0.0f, 0.0f, 0.0f});
    float closest = 10.0f;
    for (int step = 0; step < 60; ++step) {
        Run(1);
        closest = std::min(closest, GroundDistance(left, right));
    }
    // With the walkers off nothing presses the units together any more, and 20 quiet steps let the
    // rest of the overlap be pushed out to nearly the full 1.0.
    leftWalker.enabled = false;
    rightWalker.enabled = false;
    Run(20);
    // Contacts are found once bodies touch, so they may sink by one step of both walks.
    EXPECT_GT(closest, 0.78f) << "the bodies sank into each other";
    EXPECT_GE(GroundDistance(left, right), 0.98f);
    EXPECT_LT(left.position().x, right.position().x) << "they passed through each other";
    EXPECT_FLOAT_EQ(left.position().y, 0.0f);
}

TEST_F(PhysicsTest, OverlappingUnitsPartSoftlyOverSeveralSteps)
{
    GameObject& first = Unit("first", {0.0f, 0.0f, 0.0f});
    GameObject& second = Unit("second", {0.2f, 0.0f, 0.0f});
    Run(1);
    // The units overlap by 0.8 at first. Solving that at once would put them 1.0 apart after a
    // single step.
    EXPECT_LT(GroundDistance(first, second), 0.6f) << "no sudden jump apart";
    Run(60);
    EXPECT_GE(GroundDistance(first, second), 0.98f);
    EXPECT_LT(GroundDistance(first, second), 1.1f) << "they stop once apart";
}

TEST_F(PhysicsTest, TheHeavierBodyShovesTheLighterAsideAndKinematicBodiesNotAtAll)
{
    struct Case
    {
        float walkerMass;
        float standerMass;
        bool standerKinematic;
        float leastShove;
        float mostShove;
    };
    // 30 steps of 0.1 bring an unhindered walker to x 3. A stander kept 1.0 ahead of it ends at x
    // 4, shoved 2.5 from its start at 1.5, which is the upper limit of the first case.
    const Case cases[] = {
        {100.0f, 1.0f, false, 1.0f, 2.5f},
        {1.0f, 100.0f, false, 0.0f, 0.1f},
        {100.0f, 1.0f, true, 0.0f, 0.0f},
    };
    for (const Case& test : cases) {
        Scene local;
        // A scene for each case keeps bodies of earlier cases out of the way. The default matrix
        // lets every layer meet every layer, so no layers are set.
        local.SetPhysics(std::make_unique<PhysicsWorld>());
        GameObject& walker = local.CreateObject("walker");
        GameObject& stander = local.CreateObject("stander");
        stander.SetPosition({1.5f, 0.0f, 0.0f});
        for (GameObject* unit : {&walker, &stander})
            unit->AddComponent<SphereCollider>().radius = 0.5f;
        walker.AddComponent<Rigidbody>().mass = test.walkerMass;
        Rigidbody& standing = stander.AddComponent<Rigidbody>();
        standing.mass = test.standerMass;
        standing.isKinematic = test.standerKinematic;
        walker.AddComponent<Walker>().goal = {3.0f, 0.0f, 0.0f};
        for (int i = 0; i < 30; ++i)
            local.Frame(engine::Time::fixedDeltaTime);
        const float shoved = stander.position().x - 1.5f;
        EXPECT_GE(shoved, test.leastShove) << test.walkerMass << " against " << test.standerMass;
        EXPECT_LE(shoved, test.mostShove) << test.walkerMass << " against " << test.standerMass;
        // Whoever gives way, the walker stays behind the stander by the two radii, 1.0, with 0.05
        // of slack.
        EXPECT_LT(walker.position().x, stander.position().x - 0.95f);
    }
}

TEST_F(PhysicsTest, CopiesOfATemplateGetBodiesOfTheirOwn)
{
    // Both registrations must come before the load: the template names the engine's types and the
    // test's own counter.
    engine::EngineClasses::Register();
    engine::ComponentRegistry::Register<TriggerCounter>();
    engine::TemplateLibrary library;
    std::vector<std::string> problems;
    ASSERT_TRUE(library.LoadText("footman.json", R"({
      "name": "Footman", "layer": 8,
      "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
                     {"type": "Rigidbody", "fields": {"mass": 2}}],
      "children": [{"name": "Detektor", "layer": 13,
                    "components": [{"type": "SphereCollider", "fields": {"radius": 3, "isTrigger": true}},
                                   {"type": "PhysicsTestTriggerCounter"}]}]
    })", problems)) << problems.front();
    const GameObject& footman = *library.Find("Footman");
    GameObject& first = GameObject::Instantiate(footman, {0.0f, 0.0f, 0.0f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    GameObject& second = GameObject::Instantiate(footman, {0.3f, 0.0f, 0.0f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // Both copies carry a sensor of the same name. Renaming one gives it an entry of its own in
    // heard.
    first.Find("Detektor")->name = "first sensor";
    Run(60);
    EXPECT_GE(GroundDistance(first, second), 0.78f) << "the copies push each other";
    // A single entry shows that the sensor met the other copy and not the body it belongs to,
    // which has the same name.
    EXPECT_EQ(heard["first sensor"].met, std::vector<std::string>{"Footman"});
    EXPECT_FLOAT_EQ(second.GetComponent<Rigidbody>()->mass, 2.0f);
    EXPECT_NEAR(second.GetComponent<Collider>()->Bounds().max().y, 1.8f, 1e-5f);
}

TEST_F(PhysicsTest, StaticBoxesBlockWalkingUnits)
{
    Block("wall", {3.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
    GameObject& unit = Unit("unit", {0.0f, 0.0f, 0.0f});
    Walk(unit, {6.0f, 0.0f, 0.0f});
    Run(80);
    // The wall's near face is at x 3 - 1 = 2, so a unit of radius 0.5 stops at 1.5. The limits
    // allow a little sinking in and a little push back.
    EXPECT_LT(unit.position().x, 1.52f);
    EXPECT_GT(unit.position().x, 1.45f);
    EXPECT_NEAR(unit.position().z, 0.0f, 1e-3f);
}

// A wall that has stood still long enough to be left alone by the steps must still notice
// every way of switching it off, and block again once switched back on.
TEST_F(PhysicsTest, ASettledWallSwitchedOffInAnyWayLetsUnitsThroughUntilSwitchedOn)
{
    struct Case
    {
        const char* way;
        void (*switchOff)(GameObject& wall, GameObject& holder, GameObject& shelf, bool off);
    };
    // Each function both switches off and on again, so the same wall can be tested in both states.
    // Only the first touches the collider itself; the others act through its object, its parent or
    // a change of parent.
    const Case cases[] = {
        {"the volume disabled", [](GameObject& wall, GameObject&, GameObject&, bool off) { wall.GetComponent<Collider>()->enabled = !off; }},
        {"its object switched off", [](GameObject& wall, GameObject&, GameObject&, bool off) { wall.SetActive(!off); }},
        {"its parent switched off", [](GameObject&, GameObject& holder, GameObject&, bool off) { holder.SetActive(!off); }},
        {"moved under a switched-off parent", [](GameObject& wall, GameObject& holder, GameObject& shelf, bool off) { wall.SetParent(off ? &shelf : &holder); }},
    };
    for (const Case& test : cases) {
        GameObject& holder = scene.CreateObject("holder");
        GameObject& shelf = scene.CreateObject("shelf");
        shelf.SetActive(false);
        GameObject& wall = Block("wall", {3.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
        wall.SetParent(&holder);
        Run(5); // settled
        test.switchOff(wall, holder, shelf, true);
        GameObject& unit = Unit("unit", {0.0f, 0.0f, 0.0f});
        Walk(unit, {6.0f, 0.0f, 0.0f});
        Run(80);
        // 80 steps of 0.1 are more than the 6 units to the goal, so arriving exactly there means
        // that nothing held the unit up.
        EXPECT_NEAR(unit.position().x, 6.0f, 1e-3f) << test.way;

        test.switchOff(wall, holder, shelf, false);
        Walk(unit, {0.0f, 0.0f, 0.0f});
        Run(80);
        // The unit now comes back from x 6. The far face is at x 4, so it should stop at 4.5.
        EXPECT_GT(unit.position().x, 4.45f) << test.way << ": switched on, the wall blocks again";
        GameObject::DestroyImmediate(unit);
        // By now the wall is under holder again in every case, so it goes together with holder and
        // does not block the next case.
        GameObject::DestroyImmediate(holder);
        GameObject::DestroyImmediate(shelf);
    }
}

TEST_F(PhysicsTest, FlyingUnitsAreNotPushedByGroundUnits)
{
    GameObject& flyer = Unit("flyer", {2.0f, 0.0f, 0.0f}, air);
    GameObject& walker = Unit("walker", {0.0f, 0.0f, 0.0f});
    Walk(walker, {4.0f, 0.0f, 0.0f});
    Run(20);
    // After 20 steps the walker is at about x 2, right inside the flyer, and still moves at full
    // speed. 0.1 per step equals 5 per second with a step of 0.02 s.
    EXPECT_NEAR(glm::length(walker.GetComponent<Rigidbody>()->velocity() - Vector3(5.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    Run(40);
    EXPECT_FLOAT_EQ(flyer.position().x, 2.0f);
    EXPECT_FLOAT_EQ(flyer.position().z, 0.0f);
    EXPECT_NEAR(walker.position().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, StaticVolumesFollowTheirObjectsWhenCodeMovesThem)
{
    GameObject& rock = Block("rock", {0.0f, 0.5f, 0.0f}, Vector3(1.0f));
    std::vector<Collider*> found;
    rock.SetPosition({20.0f, 0.5f, 0.0f});
    // Without a step in between, the query needs this call to see the new position. The second
    // move below has no such call, since the steps pick it up themselves.
    rock.GetComponent<Collider>()->SyncTransform();
    EXPECT_EQ(world->OverlapSphere({20.0f, 0.5f, 0.0f}, 0.1f, LayerMask::Of(obstacle), found), 1u);

    rock.SetPosition({3.0f, 0.5f, 0.0f});
    rock.GetComponent<BoxCollider>()->size = {1.0f, 1.0f, 6.0f};
    GameObject& unit = Unit("unit", {0.0f, 0.0f, 0.0f});
    Walk(unit, {6.0f, 0.0f, 0.0f});
    Run(60);
    // The rock's near face is at 3 - 0.5 = 2.5, so the unit stops at 2.0.
    EXPECT_LT(unit.position().x, 2.02f) << "the moved and widened rock blocks";
}

// Standing volumes are shapes of one static body laid out in world coordinates: a turned
// wall must block along its turned length, also when turned after it settled.
TEST_F(PhysicsTest, TurnedStaticVolumesBlockAlongTheirTurnedLength)
{
    GameObject& wall = Block("wall", {0.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 0.4f});
    Run(5); // settled, lying along x
    wall.SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f)));
    wall.GetComponent<Collider>()->SyncTransform();
    // At z 4.5 the unit would pass the wall as it first lay, which covered z 2.8 to 3.2. Turned,
    // the wall covers z 0 to 6 and stands in the way, so a shape kept from before the turn fails
    // the test.
    GameObject& unit = Unit("unit", {-4.0f, 0.0f, 4.5f});
    Walk(unit, {4.0f, 0.0f, 4.5f});
    Run(120);
    EXPECT_LT(unit.position().x, -0.2f) << "the wall, turned to lie along z, blocks the way along x";
}

TEST_F(PhysicsTest, TriggersReportEnterAndLeaveOnceEachToBothSidesAfterTheStep)
{
    Zone("zone", {5.0f, 1.0f, 0.0f}, 1.0f, sensorGround);
    GameObject& unit = Unit("unit", {0.0f, 0.0f, 0.0f});
    unit.AddComponent<TriggerCounter>();
    Walk(unit, {10.0f, 0.0f, 0.0f});
    float enteredAt = -1.0f;
    for (int step = 0; step < 120; ++step) {
        Run(1);
        // The position is taken once, after the first step in which the zone has heard of the
        // unit. Later steps must not overwrite it.
        if (enteredAt < 0.0f && heard["zone"].enters == 1)
            enteredAt = unit.position().x;
    }
    EXPECT_EQ(heard["zone"].enters, 1);
    EXPECT_EQ(heard["zone"].exits, 1);
    EXPECT_EQ(heard["unit"].enters, 1);
    EXPECT_EQ(heard["unit"].exits, 1);
    EXPECT_EQ(heard["zone"].met, std::vector<std::string>{"unit"});
    // Touching starts when the unit's edge reaches the zone's: at 3.5, give or take a step.
    EXPECT_NEAR(enteredAt, 3.5f, 0.21f);
}

TEST_F(PhysicsTest, TriggersMeetOnlyTheLayersTheMatrixPairsThemWith)
{
    Zone("groundSensor", {3.0f, 1.0f, 0.0f}, 1.0f, sensorGround);
    Zone("airSensor", {6.0f, 1.0f, 0.0f}, 1.0f, sensorAir);
    Zone("missile", {9.0f, 1.0f, 0.0f}, 1.0f, 12);
    GameObject& flyer = Unit("flyer", {0.0f, 0.0f, 0.0f}, air);
    Walk(flyer, {12.0f, 0.0f, 0.0f});
    // 150 steps are enough to cross all three zones and reach x 12, so a missing notification
    // cannot come from stopping short.
    Run(150);
    EXPECT_EQ(heard["groundSensor"].enters, 0);
    EXPECT_EQ(heard["airSensor"].enters, 1);
    EXPECT_EQ(heard["airSensor"].exits, 1);
    EXPECT_EQ(heard["missile"].enters, 0);
}

TEST_F(PhysicsTest, AProjectileMovedByItsBodyMeetsWhatItReachesInTheSameStep)
{
    GameObject& fireball = Zone("fireball", {0.0f, 1.0f, 0.0f}, 0.3f, sensorAir);
    fireball.AddComponent<Rigidbody>();
    Walk(fireball, {10.0f, 1.0f, 0.0f});
    GameObject& target = Unit("target", {5.05f, 0.0f, 0.0f}); // within reach from x = 4.25
    float metAt = -1.0f;
    for (int step = 0; step < 120 && metAt < 0.0f; ++step) {
        Run(1);
        if (heard["fireball"].enters == 1)
            metAt = fireball.position().x;
    }
    // Reach is 5.05 - 0.5 - 0.3 = 4.25. Walking 0.1 per step, the fireball is at 4.2 after 42
    // steps and at 4.3 after 43, so a notification one step late would show as 4.4.
    EXPECT_NEAR(metAt, 4.3f, 0.01f) << "it meets the target in the step that brings it within reach";
    Run(120);
    EXPECT_EQ(heard["fireball"].enters, 1);
    EXPECT_EQ(heard["fireball"].exits, 1);
    EXPECT_FLOAT_EQ(target.position().x, 5.05f) << "a trigger pushes nothing";
    EXPECT_NEAR(fireball.position().y, 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, TwoTriggersThatMeetHearEachOtherOnce)
{
    Scene local;
    local.SetPhysics(std::make_unique<PhysicsWorld>()); // every layer meets every layer
    GameObject* zones[2];
    for (int i = 0; i < 2; ++i) {
        zones[i] = &local.CreateObject(i == 0 ? "first" : "second");
        zones[i]->SetPosition({1.5f * static_cast<float>(i), 0.0f, 0.0f});
        SphereCollider& volume = zones[i]->AddComponent<SphereCollider>();
        volume.radius = 1.0f;
        volume.isTrigger = true;
        zones[i]->AddComponent<TriggerCounter>();
    }
    // One Rigidbody in the pair is enough for the two triggers to notice each other. The centres
    // are 1.5 apart with radii of 1.0 each, so they overlap from the start.
    zones[1]->AddComponent<Rigidbody>();
    local.Frame(engine::Time::fixedDeltaTime);
    local.Frame(engine::Time::fixedDeltaTime);
    // At a distance of 5.0 the zones are well apart, so the next step has to report the leave to
    // both.
    zones[1]->SetPosition({5.0f, 0.0f, 0.0f});
    local.Frame(engine::Time::fixedDeltaTime);
    for (const char* name : {"first", "second"}) {
        EXPECT_EQ(heard[name].enters, 1) << name;
        EXPECT_EQ(heard[name].exits, 1) << name;
    }
}

TEST_F(PhysicsTest, StaticVolumesMeetOnlyWhenARigidbodyCarriesOne)
{
    GameObject& house = Block("house", {0.0f, 1.0f, 0.0f}, Vector3(2.0f), 0.0f, building);
    house.AddComponent<TriggerCounter>();
    GameObject& tower = Block("tower", {6.0f, 1.0f, 0.0f}, Vector3(2.0f), 0.0f, building);
    GameObject& towerSensor = Zone("tower sensor", {0.0f, 0.0f, 0.0f}, 6.0f, sensorGround);
    towerSensor.SetParent(&tower, false);
    Run(2);
    // The sensor's radius of 6 reaches the house and the layers are paired, yet nothing is
    // reported: none of the three carries a Rigidbody.
    EXPECT_EQ(heard["tower sensor"].enters, 0) << "neither its own tower nor the house";

    Zone("carried sensor", {2.5f, 1.0f, 0.0f}, 2.0f, sensorGround).AddComponent<Rigidbody>().isKinematic = true;
    Run(2);
    // This sensor spans x 0.5 to 4.5. The house ends at x 1 and is met; the tower begins at x 5
    // and is not. Its kinematic Rigidbody is what makes a static house count.
    EXPECT_EQ(heard["carried sensor"].met, std::vector<std::string>{"house"});
    EXPECT_EQ(heard["house"].enters, 1);
}

// Detection searches only the solids on layers some trigger can meet; solids must join
// that search whenever a trigger, a layer or the matrix makes them detectable.
TEST_F(PhysicsTest, SolidsAreNoticedOnceAnyChangeMakesTheirLayerDetectable)
{
    struct Case
    {
        const char* change;
        bool moving; // a unit's body, or else a standing block
        int solidLayer;
        void (*make)(GameObject& solid, PhysicsWorld& world);
    };
    // In the first case nothing is left to change: making the sensor after the house is the change
    // itself. In the other two the sensor has already run beside a solid it cannot meet.
    const Case cases[] = {
        {"the first sensor comes after the house stood", false, building, [](GameObject&, PhysicsWorld&) {}},
        {"the unit moves to a layer the sensor meets", true, 12, [](GameObject& solid, PhysicsWorld&) { solid.layer = ground; }},
        {"the matrix pairs the layers", false, obstacle,
         [](GameObject&, PhysicsWorld& world) {
             engine::LayerCollisionMatrix layers = world.CollisionMatrix();
             layers.Set(sensorGround, obstacle, true);
             // The matrix is copied, changed and handed back as a whole, which gives the world the
             // moment to look again at which solids are detectable.
             world.SetCollisionMatrix(layers);
         }},
    };
    const engine::LayerCollisionMatrix original = world->CollisionMatrix();
    for (const Case& test : cases) {
        heard.clear();
        GameObject& solid = test.moving ? Unit("solid", {0.0f, 0.0f, 0.0f}, test.solidLayer) : Block("solid", {0.0f, 1.0f, 0.0f}, Vector3(1.0f), 0.0f, test.solidLayer);
        Run(5);
        GameObject& sensor = Zone("sensor", {1.0f, 1.0f, 0.0f}, 2.0f, sensorGround);
        // A kinematic Rigidbody lets the sensor meet the standing blocks among the solids; two
        // static volumes would not notice each other.
        sensor.AddComponent<Rigidbody>().isKinematic = true;
        Run(2);
        test.make(solid, *world);
        Run(2);
        EXPECT_EQ(heard["sensor"].met, std::vector<std::string>{"solid"}) << test.change;
        GameObject::DestroyImmediate(solid);
        GameObject::DestroyImmediate(sensor);
        // All cases share one world, so the pair added by the last change is taken out again.
        world->SetCollisionMatrix(original);
    }
}

TEST_F(PhysicsTest, AUnitsOwnDetectionVolumeIgnoresItsBody)
{
    GameObject& archer = Unit("archer", {0.0f, 0.0f, 0.0f});
    GameObject& detector = scene.CreateObject("Detektor", &archer);
    detector.layer = sensorGround;
    SphereCollider& range = detector.AddComponent<SphereCollider>();
    range.isTrigger = true;
    range.radius = 3.0f;
    detector.AddComponent<TriggerCounter>();
    Unit("enemy", {2.0f, 0.0f, 0.0f});
    Run(2);
    // The detector is centred on the archer's own body, which is on a layer it meets, but only the
    // enemy at distance 2 is reported.
    EXPECT_EQ(heard["Detektor"].met, std::vector<std::string>{"enemy"});
}

TEST_F(PhysicsTest, DisablingAVolumeMidContactReportsTheLeaveAndEnablingItTheEnter)
{
    Zone("zone", {0.0f, 1.0f, 0.0f}, 2.0f, sensorGround);
    GameObject& unit = Unit("unit", {0.5f, 0.0f, 0.0f});
    Run(2);
    ASSERT_EQ(heard["zone"].enters, 1);
    // The unit does not move, so the leave can only come from switching the volume off. The object
    // still exists and both it and the zone can be told.
    unit.GetComponent<Collider>()->enabled = false;
    Run(2);
    EXPECT_EQ(heard["zone"].exits, 1);
    std::vector<Collider*> found;
    EXPECT_EQ(world->OverlapSphere({0.5f, 1.0f, 0.0f}, 0.1f, LayerMask::Of(ground), found), 0u);
    unit.GetComponent<Collider>()->enabled = true;
    Run(2);
    EXPECT_EQ(heard["zone"].enters, 2);
}

TEST_F(PhysicsTest, RemovingAnObjectMidContactGivesItNoNotification)
{
    Zone("zone", {0.0f, 1.0f, 0.0f}, 2.0f, sensorGround);
    GameObject& doomed = Unit("doomed", {0.5f, 0.0f, 0.0f});
    doomed.AddComponent<TriggerCounter>();
    Run(2);
    ASSERT_EQ(heard["zone"].enters, 1);
    ASSERT_EQ(heard["doomed"].enters, 1);

    GameObject::Destroy(doomed);
    Run(3);
    EXPECT_EQ(heard["doomed"].exits, 0);
    // Unlike switching a volume off, removing it ends the contact silently on both sides: the zone
    // gets no leave either.
    EXPECT_EQ(heard["zone"].exits, 0);

    // Only the volume goes: its object stays and hears nothing more either.
    GameObject& survivor = Unit("survivor", {-0.5f, 0.0f, 0.0f});
    survivor.AddComponent<TriggerCounter>();
    Run(2);
    ASSERT_EQ(heard["survivor"].enters, 1);
    GameObject::Destroy(*survivor.GetComponent<Collider>());
    Run(3);
    EXPECT_EQ(heard["survivor"].exits, 0);
    // The second enter belongs to the survivor; the first was the doomed unit's.
    EXPECT_EQ(heard["zone"].enters, 2);

    // The zone goes on working.
    Unit("newcomer", {1.0f, 0.0f, 0.0f});
    Run(2);
    // The removals must not leave the zone stuck with old contacts: a newcomer is counted as the
    // third enter.
    EXPECT_EQ(heard["zone"].enters, 3);
}

TEST_F(PhysicsTest, AnObjectRemovedByTheOtherSideInTheSameNotificationHearsNothing)
{
    GameObject& trap = Zone("trap", {0.0f, 1.0f, 0.0f}, 1.0f, sensorGround);
    trap.AddComponent<Remover>();
    GameObject& victim = Unit("victim", {3.0f, 0.0f, 0.0f});
    victim.AddComponent<TriggerCounter>();
    victim.AddComponent<Remover>();
    Walk(victim, {-3.0f, 0.0f, 0.0f});
    // The two touch at x 1.5, after about 15 steps, and the walk goes on long enough to pass the
    // trap, so a late leave would also show up.
    Run(60);
    // Whichever side hears first removes the other on the spot; the removed one hears nothing.
    EXPECT_EQ(heard["trap"].enters + heard["victim"].enters, 1);
    EXPECT_EQ(heard["trap"].exits + heard["victim"].exits, 0);
    // Exactly one of the two objects is left in the scene, whichever it was.
    EXPECT_EQ(scene.Roots().size(), 1u);
}

// Enter minus leave notifications by sensor and body name.
std::map<std::pair<std::string, std::string>, int> inside;

// Keeps a running sum instead of a flag, so a repeated enter shows as 2 and a leave without an
// enter as -1. In a correct run the sum is 1 while a body is within reach and 0 otherwise.
class PairCounter : public Component
{
public:
    static void Describe(engine::ClassBuilder<PairCounter>& c) { c.Name("PhysicsTestPairCounter"); }
    void OnTriggerEnter(Collider& other) override { ++inside[{gameObject().name, other.gameObject().name}]; }
    void OnTriggerExit(Collider& other) override { --inside[{gameObject().name, other.gameObject().name}]; }
};

// A sensor keeps the bodies near it between steps and looks again only when they may have
// come within reach: whichever way a body arrives (walking slowly or fast, put there by
// code, newly made, or met by a sensor that moves) it is reported in the step that brings it
// within reach, and its leaving in the step that takes it out.
TEST_F(PhysicsTest, SensorsHoldExactlyTheBodiesWithinReachAfterEveryStep)
{
    // The sums are global and the check below reads them from the first step on.
    inside.clear();
    struct Sensor
    {
        const char* name;
        Vector3 at;
        float radius;
        float speed; // 0 for a standing zone
    };
    const Sensor sensors[] = {{"still", {0.0f, 1.0f, 0.0f}, 2.0f, 0.0f}, {"wide", {6.0f, 1.0f, 3.0f}, 4.5f, 0.0f}, {"patrol", {-6.0f, 1.0f, 0.0f}, 1.5f, 0.15f}};
    std::vector<GameObject*> zones;
    for (const Sensor& sensor : sensors) {
        GameObject& zone = Zone(sensor.name, sensor.at, sensor.radius, sensorGround);
        zone.AddComponent<PairCounter>();
        if (sensor.speed > 0.0f) {
            zone.AddComponent<Rigidbody>().isKinematic = true;
            Walk(zone, {12.0f, 1.0f, 0.0f}).speed = sensor.speed;
        }
        // zones and sensors share an index: the check takes the position from one and the name and
        // radius from the other, so neither may be reordered.
        zones.push_back(&zone);
    }
    const float bodyRadius = 0.5f;
    std::vector<GameObject*> units;
    for (int i = 0; i < 12; ++i) {
        const bool stands = i % 4 == 3; // in the moving sensor's way
        // Units 3, 7 and 11 stand on z 0, along the patrol's path. The others get lanes from -2.5
        // to 2.5 and aim for the mirrored lane, so they cross the sensors at a slant.
        const float lane = stands ? 0.0f : static_cast<float>(i % 6) - 2.5f;
        GameObject& unit = Unit("unit" + std::to_string(i), {-14.0f + static_cast<float>(i), 0.0f, lane}, ground, bodyRadius);
        // Speeds run from 0.02 per step to 0.72 for unit 10, which is more than its own radius, so
        // both creeping and leaping arrivals are covered.
        if (!stands)
            Walk(unit, {14.0f, 0.0f, -lane}).speed = 0.02f + 0.07f * static_cast<float>(i);
        units.push_back(&unit);
    }
    for (int step = 0; step < 400; ++step) {
        if (step == 90)
            units[3]->SetPosition({0.5f, 0.0f, 0.5f}); // put into a sensor from far away
        if (step == 150)
            units[5]->SetPosition({40.0f, 0.0f, 0.0f}); // taken out of reach at once
        if (step == 200)
            units.push_back(&Unit("late", {6.0f, 0.0f, 2.0f}, ground, bodyRadius));
        if (step == 260) {
            // The pointer has to leave the list as well, since the check below dereferences each
            // unit. Indices 3 and 5 were used in earlier steps, so the shift does no harm to them.
            GameObject::DestroyImmediate(*units[7]);
            units.erase(units.begin() + 7);
        }
        // Mirrors the goal's x so that walkers keep crossing the sensors through all 400 steps.
        // Objects without a Walker, such as the standing units, are skipped.
        const auto turnBack = [](const std::vector<GameObject*>& objects) {
            for (GameObject* object : objects)
                if (Walker* walker = object->GetComponent<Walker>())
                    walker->goal.x = -walker->goal.x;
        };
        if (step % 50 == 25) {
            turnBack(units);
            turnBack(zones);
        }
        if (step == 300) // the bodies stop: only the moving sensor moves
            for (GameObject* unit : units)
                if (Walker* walker = unit->GetComponent<Walker>())
                    walker->enabled = false;
        Run(1);
        for (std::size_t s = 0; s < zones.size(); ++s)
            for (const GameObject* unit : units) {
                // Distance on the ground is enough: a zone's centre at y 1 is level with the
                // straight part of the capsule, y 0.5 to 1.5, so the nearest points lie at the
                // same height. For the wide sensor touching begins at 4.5 + 0.5 = 5.0.
                const float gap = GroundDistance(*zones[s], *unit) - sensors[s].radius - bodyRadius;
                if (std::abs(gap) < 1e-3f)
                    continue; // on the edge: either answer is right
                const int reached = gap <= 0.0f ? 1 : 0;
                // A pair that has not met yet is created here with 0, which is the right answer
                // for it. The extra parentheses keep the comma inside the braces from splitting
                // the macro's arguments.
                EXPECT_EQ((inside[{sensors[s].name, unit->name}]), reached) << sensors[s].name << " and " << unit->name << " after step " << step;
            }
    }
}

// A body at rest and touching nothing costs the physics nothing; it must still be pushed by
// whatever comes to it.
TEST_F(PhysicsTest, BodiesAtRestArePushedByWhateverComesToThem)
{
    struct Case
    {
        const char* arrival;
        std::function<void(GameObject& resting)> make;
    };
    // Each case has to name the newcomer "comer", because the loop finds and removes it by that
    // name. The runs of 10 steps inside two of them let both bodies come to rest before they are
    // brought together.
    const Case cases[] = {
        {"a unit walks into it", [this](GameObject&) { Walk(Unit("comer", {-4.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f}); }},
        {"a unit is made on it", [this](GameObject&) { Unit("comer", {0.3f, 0.0f, 0.0f}); }},
        {"a wall is put on it", [this](GameObject&) { Block("comer", {0.6f, 1.0f, 0.0f}, {1.0f, 2.0f, 4.0f}); }},
        {"code moves it onto a resting unit",
         [this](GameObject& resting) {
             Unit("comer", {5.0f, 0.0f, 0.0f});
             Run(10);
             resting.SetPosition({4.7f, 0.0f, 0.0f});
         }},
        {"a flyer resting over it lands",
         [this](GameObject&) {
             GameObject& flyer = Unit("comer", {0.3f, 0.0f, 0.0f}, air);
             Run(10);
             flyer.layer = ground;
         }},
    };
    for (const Case& test : cases) {
        GameObject& resting = Unit("resting", {0.0f, 0.0f, 0.0f});
        Run(10);
        test.make(resting);
        // Taken after the change, because one case moves the resting unit itself and that move
        // must not count as a push.
        const Vector3 before = resting.position();
        Run(90);
        EXPECT_GT(glm::length(resting.position() - before), 0.2f) << test.arrival;
        GameObject::DestroyImmediate(resting);
        GameObject::DestroyImmediate(*scene.Find("comer"));
    }
}

class PhysicsQueryTest : public PhysicsTest
{
protected:
    // Layout for the queries: a ball from x -1 to 1, an upright capsule at x 5 reaching from y 0
    // to 2, a crate at x 10 turned so that its corners point along x and z, and terrain whose
    // surface is at y 0. No Rigidbody is added and no step is run.
    PhysicsQueryTest()
    {
        GameObject& ball = scene.CreateObject("ball");
        ball.layer = ground;
        ball.SetPosition({0.0f, 1.0f, 0.0f});
        ball.AddComponent<SphereCollider>().radius = 1.0f;

        GameObject& capsule = scene.CreateObject("capsule");
        capsule.layer = ground;
        capsule.SetPosition({5.0f, 0.0f, 0.0f});
        CapsuleCollider& shape = capsule.AddComponent<CapsuleCollider>();
        shape.radius = 0.5f;
        shape.height = 2.0f;
        shape.center = {0.0f, 1.0f, 0.0f};

        Block("crate", {10.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, 45.0f, building);

        GameObject& land = scene.CreateObject("terrain");
        land.layer = terrain;
        land.AddComponent<TerrainCollider>();
        world->SyncTransforms(); // the shapes were set after the volumes joined
    }

    // Sorts the names so that the tests do not depend on the order of the query's results.
    // Expected lists therefore have to be in alphabetical order.
    std::vector<std::string> NamesOf(const std::vector<Collider*>& found)
    {
        std::vector<std::string> names;
        for (const Collider* collider : found)
            names.push_back(collider->gameObject().name);
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr std::uint32_t everything = ~0u;
    static constexpr std::uint32_t things = ~LayerMask::Of(terrain);
    static constexpr std::uint32_t units = LayerMask::Of(ground);
};

TEST_F(PhysicsQueryTest, RaysHitTheNearestShapeOnTheirMask)
{
    const float unlimited = std::numeric_limits<float>::infinity();
    struct Case
    {
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        std::uint32_t mask;
        const char* expected; // "" for no hit
        float distance;
    };
    // Directions need not have length 1, but distances are in world units: the crate is hit at 15
    // - 1.41421 although the direction is (2, 0, 0). The diagonal ray at the ball covers 5 *
    // 1.41421 = 7.0711 to its centre, less the radius of 1.
    const Case cases[] = {
        {{-5.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, unlimited, everything, "ball", 4.0f},
        {{-5.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.9f, everything, "", 0.0f},
        {{-5.0f, 0.5f, 0.0f}, {2.0f, 0.0f, 0.0f}, unlimited, LayerMask::Of(building), "crate", 15.0f - 1.41421f}, // its corner
        {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, unlimited, units, "capsule", 4.5f}, // starts inside the ball
        {{5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, unlimited, units, "capsule", 8.0f},
        {{5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, unlimited, LayerMask::Of(terrain), "terrain", 10.0f},
        {{5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, unlimited, units | LayerMask::Of(terrain), "capsule", 8.0f},
        {{5.6f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, unlimited, units, "", 0.0f},
        {{5.6f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 50.0f, everything, "terrain", 10.0f},
        {{0.0f, 6.0f, -5.0f}, {0.0f, -5.0f, 5.0f}, unlimited, everything, "ball", 7.0711f - 1.0f},
        {{5.0f, 5.5f, -5.0f}, {0.0f, -1.0f, 1.0f}, unlimited, units, "capsule", 4.5f * 1.41421f}, // against its side
        {{20.0f, 5.0f, 20.0f}, {0.0f, 1.0f, 0.0f}, unlimited, everything, "", 0.0f},
    };
    for (const Case& test : cases) {
        engine::RaycastHit hit;
        const bool found = world->Raycast(test.origin, test.direction, test.maxDistance, test.mask, hit);
        const std::string where = "ray from (" + std::to_string(test.origin.x) + ", " + std::to_string(test.origin.y) + ", " +
                                  std::to_string(test.origin.z) + ") expecting " + (*test.expected ? test.expected : "nothing");
        ASSERT_EQ(found, *test.expected != '\0') << where;
        // When nothing is hit there is no collider to look at, so the checks on hit are left out.
        if (!found)
            continue;
        EXPECT_EQ(hit.collider->gameObject().name, test.expected) << where;
        EXPECT_NEAR(hit.distance, test.distance, 1e-3f) << where;
        EXPECT_NEAR(glm::length(hit.point - (test.origin + glm::normalize(test.direction) * hit.distance)), 0.0f, 1e-4f) << where;
    }
}

TEST_F(PhysicsQueryTest, RaysReportTheSurfaceNormalAndSkipDisabledVolumes)
{
    engine::RaycastHit hit;
    ASSERT_TRUE(world->Raycast({-5.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, everything, hit));
    // The normal points back towards the ray's origin, out of the ball's surface at x -1.
    EXPECT_NEAR(glm::length(hit.normal - Vector3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(hit.point - Vector3(-1.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);

    // Switching the volume off must take effect at once: no step or sync runs before the next ray,
    // which then goes on to the capsule.
    hit.collider->enabled = false;
    ASSERT_TRUE(world->Raycast({-5.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, everything, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "capsule");
}

TEST_F(PhysicsQueryTest, OverlapsFindExactlyTheShapesTheyTouch)
{
    using Names = std::vector<std::string>;
    // The quaternion's arguments start with w, so this is no rotation.
    const Quaternion none(1.0f, 0.0f, 0.0f, 0.0f);
    struct SphereCase
    {
        Vector3 center;
        float radius;
        std::uint32_t mask;
        Names expected;
    };
    // Most cases come in pairs just inside and just outside a shape. For the ball, 2.1 - 1.2 = 0.9
    // is less than its radius of 1, while 2.3 - 1.2 = 1.1 is more.
    const SphereCase spheres[] = {
        {{0.0f, 1.0f, 2.1f}, 1.2f, things, {"ball"}},
        {{0.0f, 1.0f, 2.3f}, 1.2f, things, {}},
        {{5.0f, 2.5f, 0.0f}, 0.6f, things, {"capsule"}}, // over the upper cap
        {{5.0f, 3.0f, 0.0f}, 0.6f, things, {}},
        {{5.9f, 1.0f, 0.0f}, 0.5f, things, {"capsule"}}, // beside its side
        {{6.1f, 1.0f, 0.0f}, 0.5f, things, {}},
        {{11.0f, 0.5f, 1.0f}, 0.5f, things, {"crate"}}, // the turned crate's edge is 0.41 away
        {{11.0f, 0.5f, 1.0f}, 0.3f, things, {}},
        {{20.0f, 0.4f, 20.0f}, 0.5f, everything, {"terrain"}},
        {{20.0f, 0.6f, 20.0f}, 0.5f, everything, {}},
        {{5.0f, 1.0f, 0.0f}, 5.5f, everything, {"ball", "capsule", "crate", "terrain"}},
        {{5.0f, 1.0f, 0.0f}, 5.5f, units, {"ball", "capsule"}},
    };
    std::vector<Collider*> found;
    for (const SphereCase& test : spheres) {
        // The list is reused from case to case, so the query must replace its content, and the
        // number it returns must match the names found.
        EXPECT_EQ(world->OverlapSphere(test.center, test.radius, test.mask, found), test.expected.size());
        EXPECT_EQ(NamesOf(found), test.expected) << "sphere at " << test.center.x << ", " << test.center.y << ", " << test.center.z << " radius " << test.radius;
    }

    struct BoxCase
    {
        Vector3 center;
        Vector3 halfExtents;
        float yawDegrees;
        std::uint32_t mask;
        Names expected;
    };
    // Turned and unturned boxes differ by their corners: at x 5.75 a half width of 0.2 reaches
    // 5.55, past the capsule's side at 5.5, but turned by 45 degrees it reaches 5.47. Beside the
    // cap, the box corner (5.4, 1.9) is 0.57 from the cap's centre (5, 1.5), more than the radius
    // of 0.5, although the bounding boxes overlap.
    const BoxCase boxes[] = {
        {{5.0f, 5.0f, 0.0f}, {1.0f, 5.0f, 1.0f}, 0.0f, units | LayerMask::Of(building), {"capsule"}}, // an area selection
        {{2.0f, 1.0f, 0.0f}, {0.9f, 0.5f, 0.5f}, 0.0f, things, {}},
        {{2.0f, 1.0f, 0.0f}, {1.05f, 0.5f, 0.5f}, 0.0f, things, {"ball"}},
        {{5.0f, 2.15f, 0.0f}, Vector3(0.2f), 0.0f, things, {"capsule"}},
        {{5.6f, 2.1f, 0.0f}, Vector3(0.2f), 0.0f, things, {}}, // inside the cap's bounds, off its curve
        {{11.6f, 0.5f, 0.0f}, Vector3(0.3f), 0.0f, things, {"crate"}}, // against the crate's corner
        {{12.0f, 0.5f, 0.0f}, Vector3(0.3f), 0.0f, things, {}},
        {{11.0f, 0.5f, 1.0f}, {0.3f, 0.3f, 0.1f}, 45.0f, things, {}}, // parallel to the crate's edge
        {{11.0f, 0.5f, 1.0f}, {0.3f, 0.3f, 0.5f}, 45.0f, things, {"crate"}},
        {{5.75f, 1.0f, 0.0f}, Vector3(0.2f), 45.0f, things, {"capsule"}}, // a turned box's corner reaches the side
        {{5.75f, 1.0f, 0.0f}, Vector3(0.2f), 0.0f, things, {}},
        {{1.35f, 1.0f, 0.0f}, Vector3(0.3f), 45.0f, things, {"ball"}},
        {{1.35f, 1.0f, 0.0f}, Vector3(0.3f), 0.0f, things, {}},
        {{20.0f, 1.0f, 20.0f}, {1.0f, 0.9f, 1.0f}, 0.0f, everything, {}},
        {{20.0f, 1.0f, 20.0f}, {1.0f, 1.1f, 1.0f}, 0.0f, everything, {"terrain"}},
    };
    for (const BoxCase& test : boxes) {
        const Quaternion turn = glm::angleAxis(glm::radians(test.yawDegrees), Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(world->OverlapBox(test.center, test.halfExtents, test.yawDegrees == 0.0f ? none : turn, test.mask, found), test.expected.size());
        EXPECT_EQ(NamesOf(found), test.expected) << "box at " << test.center.x << ", " << test.center.y << ", " << test.center.z;
    }
}

TEST_F(PhysicsQueryTest, BoundsAreTheWorldBoxOfTheRealShape)
{
    const engine::Bounds capsule = scene.Find("capsule")->GetComponent<Collider>()->Bounds();
    EXPECT_NEAR(capsule.max().y, 2.0f, 1e-5f);
    EXPECT_NEAR(capsule.size().x, 1.0f, 1e-5f);

    GameObject& giant = *scene.Find("capsule");
    // No sync follows the change of scale, so Bounds has to work from the object as it is now. The
    // scale also moves the centre: 1 * 3 = 3, and half of the height 6 on top gives 6.
    giant.localScale = {2.0f, 3.0f, 2.0f};
    EXPECT_NEAR(giant.GetComponent<Collider>()->Bounds().max().y, 6.0f, 1e-5f); // centre at 3, height 6
    EXPECT_NEAR(giant.GetComponent<Collider>()->Bounds().size().x, 2.0f, 1e-5f);

    const engine::Bounds crate = scene.Find("crate")->GetComponent<Collider>()->Bounds();
    EXPECT_NEAR(crate.extents.x, 1.41421f, 1e-4f); // a 2 x 2 square turned by 45 degrees
    EXPECT_NEAR(crate.max().y, 1.0f, 1e-5f);
}

// Guards the pairs the other tests rely on, such as ground and air units passing through each
// other, and a sensor for each of the two.
TEST(LayerCollisionMatrixTest, TheGameLayersMeetAsDescribed)
{
    engine::LayerCollisionMatrix layers;
    std::vector<std::string> problems;
    ASSERT_TRUE(layers.LoadFile(ROTSOIL_DATA_DIR "/physics.json", problems)) << problems.front();
    EXPECT_EQ(layers.NameToLayer("UnitAir"), air);
    EXPECT_EQ(layers.LayerToName(sensorAir), "SensorAir");
    EXPECT_FALSE(layers.Collides(ground, air));
    EXPECT_TRUE(layers.Collides(air, air));
    EXPECT_TRUE(layers.Collides(building, sensorGround));
    EXPECT_FALSE(layers.Collides(air, sensorGround));
    EXPECT_TRUE(layers.Collides(air, sensorAir));
    EXPECT_FALSE(layers.Collides(building, obstacle));
    EXPECT_FALSE(layers.Collides(sensorGround, sensorGround));
}

TEST(LayerCollisionMatrixTest, BadFilesAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* text;
        const char* problem;
    };
    // A message names the file, the entry and the field, with "-" where there is no entry or field
    // to name. Each text holds one mistake, so exactly one problem is expected.
    const Case cases[] = {
        {"{", "physics.json: -: -: not valid JSON at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {R"({"collisions": []})", "physics.json: layers: -: expected a list"},
        {R"({"layers": [{"number": 32, "name": "Far"}], "collisions": []})", "physics.json: layers[0]: number: expected a whole number from 0 to 31"},
        {R"({"layers": [{"number": 3}], "collisions": []})", "physics.json: layers[0]: name: expected a name"},
        {R"({"layers": [{"number": 3, "name": "A"}, {"number": 4, "name": "A"}], "collisions": []})", "physics.json: layers[1]: name: \"A\" names two layers"},
        {R"({"layers": [{"number": 3, "name": "A"}, {"number": 3, "name": "B"}], "collisions": []})", "physics.json: layers[1]: number: layer 3 is already named"},
        {R"({"layers": [{"number": 3, "name": "A"}], "collisions": [{"pair": ["A", "Ghost"]}]})", "physics.json: collisions[0]: pair: unknown layer \"Ghost\""},
        {R"({"layers": [{"number": 3, "name": "A"}], "collisions": [{"pair": ["A"]}]})", "physics.json: collisions[0]: pair: expected two layer names"},
    };
    for (const Case& test : cases) {
        engine::LayerCollisionMatrix layers;
        std::vector<std::string> problems;
        EXPECT_FALSE(layers.LoadText("physics.json", test.text, problems)) << test.text;
        ASSERT_EQ(problems.size(), 1u) << test.text;
        EXPECT_EQ(problems.front(), test.problem);
        // A new matrix pairs all layers. Several of the texts name layer 3 with no valid pair for
        // it, so applying even part of such a file would turn this to false.
        EXPECT_TRUE(layers.Collides(3, 3)) << "a failed load leaves the matrix as it was";
    }
    std::vector<std::string> problems;
    EXPECT_FALSE(engine::LayerCollisionMatrix().LoadFile("/no/such/physics.json", problems));
    EXPECT_EQ(problems.front(), "/no/such/physics.json: -: -: cannot open file");
}
}
