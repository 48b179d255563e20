#include "AllocationCounter.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int groundUnits = 8;
constexpr int buildings = 10;
constexpr int obstacles = 11;
constexpr int groundSensors = 13;

struct Marcher
{
    engine::Rigidbody* body;
    Vector3 home;
    Vector3 away;
    bool outward = true;
};

// A fighter as the templates build it: an upright body and a child detection volume.
engine::Rigidbody& AddFighter(engine::Scene& scene, Vector3 at)
{
    engine::GameObject& unit = scene.CreateObject("Fighter");
    unit.layer = groundUnits;
    unit.SetPosition(at);
    engine::CapsuleCollider& body = unit.AddComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
    engine::Rigidbody& rigidbody = unit.AddComponent<engine::Rigidbody>();
    engine::GameObject& detector = scene.CreateObject("Detektor", &unit);
    detector.layer = groundSensors;
    engine::SphereCollider& range = detector.AddComponent<engine::SphereCollider>();
    range.radius = 6.0f;
    range.isTrigger = true;
    return rigidbody;
}

void AddStatic(engine::Scene& scene, Vector3 at, Vector3 size, int layer)
{
    engine::GameObject& block = scene.CreateObject("Static");
    block.layer = layer;
    block.SetPosition(at);
    block.AddComponent<engine::BoxCollider>().size = size;
}

// One physics step of two armies of 80 marching through each other on a field with trees
// and buildings: every unit is moved towards its goal, the crowds shove, the detection
// volumes report who comes and goes.
void PhysicsStepWith160MovingUnits(benchmark::State& state)
{
    engine::Scene scene;
    engine::LayerCollisionMatrix layers;
    std::vector<std::string> problems;
    layers.LoadFile(ROTSOIL_DATA_DIR "/physics.json", problems);
    scene.SetPhysics(std::make_unique<engine::PhysicsWorld>(layers));
    engine::PhysicsWorld& world = *engine::PhysicsWorld::Of(scene);

    std::vector<Marcher> marchers;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 80; ++i) {
            const Vector3 home(10.0f + static_cast<float>(i % 10), 0.0f, side == 0 ? 10.0f + static_cast<float>(i / 10) : 40.0f + static_cast<float>(i / 10));
            const Vector3 away(home.x, 0.0f, side == 0 ? home.z + 30.0f : home.z - 30.0f);
            marchers.push_back({&AddFighter(scene, home), home, away});
        }
    for (int i = 0; i < 300; ++i)
        AddStatic(scene, {static_cast<float>(i % 20) * 3.0f - 10.0f, 1.0f, static_cast<float>(i / 20) * 4.0f - 10.0f}, {0.6f, 2.0f, 0.6f}, obstacles);
    for (int i = 0; i < 12; ++i)
        AddStatic(scene, {-5.0f + static_cast<float>(i) * 3.0f, 1.5f, 60.0f}, {2.0f, 3.0f, 2.0f}, buildings);

    const float speed = 0.08f;
    auto march = [&] {
        for (Marcher& marcher : marchers) {
            const Vector3 at = marcher.body->gameObject().position();
            const Vector3 goal = marcher.outward ? marcher.away : marcher.home;
            const Vector3 way = goal - at;
            const float left = glm::length(way);
            if (left < 0.5f)
                marcher.outward = !marcher.outward;
            marcher.body->MovePosition(left <= speed ? goal : at + way * (speed / left));
        }
        world.Step(engine::Time::fixedDeltaTime);
    };
    // Five crossings first, so that the lists have grown to what the crowds need.
    for (int step = 0; step < 2000; ++step)
        march();
    // Counted over steps of their own, untimed: the benchmark library allocates as its timed
    // loop starts, which would read as one allocation per run.
    constexpr int countedSteps = 1000;
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    for (int step = 0; step < countedSteps; ++step)
        march();
    const std::uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
    for (auto _ : state)
        march();
    state.counters["units"] = static_cast<double>(marchers.size());
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / countedSteps;
}
BENCHMARK(PhysicsStepWith160MovingUnits)->Unit(benchmark::kMicrosecond);
}
