/*
 * Plays a complete battle between two equal armies without the game's own start-up, and measures
 * how fast it runs. Battlefield builds by hand what the combat code expects: the physics world,
 * the objects reached through the static Info entries, two sides sharing one race, and the
 * fighters with their components wired to each other. The benchmark then steps the scene in fixed
 * frames until a side is empty or the time limit is reached, and gathers the path search totals
 * from PathSearchCounter. Because Info, the random generator and the counter are static, the
 * fields are built and destroyed strictly one after another.
 */
#include "core/BoolGrid.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Race.h"
#include "engine/Animation.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/LayerCollisionMatrix.h"
#include "engine/LayerMask.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "magic/Environment.h"
#include "units/Attack.h"
#include "units/Attack_Null.h"
#include "units/Grid.h"
#include "units/Missile.h"
#include "units/Movement.h"
#include "units/PathSearchCounter.h"
#include "units/Sensor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

// Two armies of 80 (60 swordsmen and 20 archers each) march at each other across an open
// field and fight until one side is gone: the whole combat loop with physics, sensors,
// approach re-planning, missiles and body removal. Reports game seconds played per wall
// second and the share of wall time the approach path searches take.
namespace
{
constexpr int fieldSide = 60;
constexpr int perSide = 80;
constexpr int rowLength = 10;
constexpr float frameTime = 1.0f / 60.0f;
constexpr float longestFight = 180.0f; // game seconds
constexpr int unitGround = 8;
constexpr int sensorGround = 13;
constexpr int missileLayer = 12;

Unit Fighter(const char* name, int groupId, int health, int armor, float damage, float range, float windUp, float recovery)
{
    Unit type;
    type.Name = name;
    type.groupId = groupId;
    type.health = health;
    type.armor = armor;
    type.damage = damage;
    type.attackRange = range;
    type.attackTime = windUp;
    type.attackBreak = recovery;
    type.size = 0.35f;
    type.priority = true;
    type.buildingInfo = BuildingInfo(100, 0, 2, 15.0f);
    return type;
}

class Battlefield
{
public:
    Battlefield() : walkGrid(fieldSide, fieldSide)
    {
        // The generator is shared by the whole program, so it is seeded again for each field;
        // otherwise a fight would start from wherever the previous one left the sequence.
        engine::Random::Seed(7);
        engine::Time::SetTimeScale(1.0f);
        engine::LayerCollisionMatrix layers;
        std::vector<std::string> problems;
        layers.LoadFile(ROTSOIL_DATA_DIR "/physics.json", problems);
        scene.SetPhysics(std::make_unique<engine::PhysicsWorld>(layers));

        race.unit = {Fighter("Swordsman", 0, 420, 20, 14.0f, 0.625f, 0.4f, 0.6f), Fighter("Archer", 1, 300, 5, 16.0f, 5.0f, 0.5f, 0.6f)};
        arrow.localPosition = Vector3(0.0f, 1.0f, 0.3f);
        arrow.layer = missileLayer;
        arrow.AddComponent<Missile>();
        // The address of an element of race.unit is used from here on, as is that of the arrow, so
        // the list must be complete by now and must not be reassigned or grow.
        race.unit[1].missile = &arrow;

        engine::GameObject& match = scene.CreateObject("Match");
        Grid& grid = match.AddComponent<Grid>();
        grid.Beginning(walkGrid);
        // The Info entries are static and are overwritten by each new Battlefield, so two fields
        // must not be in use at the same time.
        Info::grid = grid;
        Controller& controller = match.AddComponent<Controller>();
        Info::controller = controller;
        General& general = match.AddComponent<General>();
        general.layerUnitGround = engine::LayerMask::Bit(unitGround);
        general.layerArmyGround = general.layerUnitGround;
        Info::general = general;
        match.AddComponent<Environment>();
        Info::attackEffectNull = std::make_shared<Attack_Null>();

        // The id serves as team too, which puts the sides on different teams. West is entry 0 and
        // East entry 1 both in the controller's list and in sides, and the deployment below relies
        // on that order.
        for (int id = 0; id < 2; ++id) {
            Contender& side = scene.CreateObject(id == 0 ? "West" : "East").AddComponent<Contender>();
            side.contenderId = id;
            side.team = id;
            side.race = &race;
            for (Unit& type : race.unit)
                side.upgrade.emplace_back(&type);
            controller.contender.emplace_back(side);
            sides.push_back(&side);
        }
        for (int i = 0; i < perSide; ++i) {
            const float x = 25.0f + static_cast<float>(i % rowLength);
            // The integer division comes before the conversion, so a rank is a whole row: fighter
            // 0 has x 25 and rank 0, fighter 79 has x 34 and rank 7. Ranks 6 and 7 make the 20
            // archers.
            const float rank = static_cast<float>(i / rowLength);
            const int type = rank >= 6.0f ? 1 : 0; // archers in the back rows
            // The front rows stand 20 apart, at z 20 and z 40, and the ranks behind them lead away
            // from the enemy, back to z 13 and z 47. Each side's goal is the other's front row, so
            // the armies must meet.
            Deploy(*sides[0], type, Vector3(x, 0.0f, 20.0f - rank), 40.0f);
            Deploy(*sides[1], type, Vector3(x, 0.0f, 40.0f + rank), 20.0f);
        }
    }

    bool Over() const { return sides[0]->armyUnit.empty() || sides[1]->armyUnit.empty(); }
    void Frame() { scene.Frame(frameTime); }

private:
    // A fighter as the templates build it, sent on an attack-move across the field.
    void Deploy(Contender& side, int type, Vector3 position, float goalZ)
    {
        Unit& unit = race.unit[static_cast<std::size_t>(type)];
        engine::GameObject& object = scene.CreateObject(unit.Name);
        object.layer = unitGround;
        object.SetPosition(position);
        scene.CreateObject("Model", &object);
        Data& data = object.AddComponent<Data>();
        Movement& movement = object.AddComponent<Movement>();
        Attack& attack = object.AddComponent<Attack>();
        engine::CapsuleCollider& body = object.AddComponent<engine::CapsuleCollider>();
        body.radius = unit.size;
        body.height = 1.6f;
        // Half the height, so that the capsule's lower end is at the object's own position, on the
        // ground.
        body.center = Vector3(0.0f, 0.8f, 0.0f);
        engine::Rigidbody& rigidbody = object.AddComponent<engine::Rigidbody>();
        engine::Animation& animation = object.AddComponent<engine::Animation>();
        // The attack clip lasts exactly one wind-up and recovery: 0.4 + 0.6 = 1.0 s for the
        // swordsman, 0.5 + 0.6 = 1.1 s for the archer.
        animation.clips = {{"stand", 2.0f, true}, {"walk", 0.8f, true}, {"attack", unit.attackTime + unit.attackBreak, false}, {"death", 1.2f, false}};
        // The components reach each other through these references, so all of them are set before
        // the Beginning calls below put the unit to work.
        data.movement = movement;
        data.attack = attack;
        data.collider = body;
        movement.attack = attack;
        movement.data = data;
        movement.animation = animation;
        movement.rigidbody = rigidbody;
        attack.data = data;
        attack.movement = movement;

        engine::GameObject& detector = scene.CreateObject(General::detektorName, &object);
        detector.layer = sensorGround;
        engine::CapsuleCollider& volume = detector.AddComponent<engine::CapsuleCollider>();
        volume.isTrigger = true;
        // The detection volume grows with the type's attack range, so an archer's reaches 4.375
        // further out than a swordsman's (5.0 against 0.625).
        volume.radius = unit.attackRange + General::unitReach;
        volume.height = 4.0f;
        volume.center = Vector3(0.0f, 2.0f, 0.0f);
        detector.AddComponent<Sensor>().attack = attack;

        data.Beginning(side, unit);
        // The maximum is asked of data only after Beginning has given it the side and the type.
        data.HealthState(static_cast<float>(data.HealthMax()));
        movement.Beginning(unit);
        side.ArmyUnitAdd(data);
        // The single waypoint keeps the fighter's own x, so the columns march straight ahead.
        const std::vector<Vector2> march{Vector2(position.x, goalZ)};
        movement.MovementStart(march, true, nullptr, false);
    }

    // The catalogue and the templates outlive the scene, as they do in the game.
    BoolGrid walkGrid;
    Race race;
    engine::GameObject arrow{"Arrow"}; // missile template, outside the scene
    // Members are destroyed in reverse order, so standing below race and arrow makes the scene go
    // first, while the types its units were set up with still exist.
    engine::Scene scene;
    std::vector<Contender*> sides;
};

void CombatEightyAgainstEighty(benchmark::State& state)
{
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double searchSeconds = 0.0;
    double searches = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<Battlefield>();
        // Reset after the field is built, so that searches made while the fighters got their
        // marching orders are not set against the fight's wall time.
        PathSearchCounter::Reset();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        int frames = 0;
        // The limit ends a fight that neither side wins: 180 game seconds are about 10 800 frames.
        while (!field->Over() && static_cast<float>(frames) * frameTime < longestFight) {
            field->Frame();
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        gameSeconds += static_cast<double>(frames) * frameTime;
        searchSeconds += PathSearchCounter::seconds;
        searches += static_cast<double>(PathSearchCounter::calls);
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
    // A ratio of the sums over all runs, not a mean of ratios, so a longer fight weighs more. The
    // two counters marked kAvgIterations are divided by the number of runs instead.
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["pathSearchShare"] = searchSeconds / wallSeconds;
    state.counters["pathSearches"] = benchmark::Counter(searches, benchmark::Counter::kAvgIterations);
    state.counters["gameSeconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CombatEightyAgainstEighty)->Unit(benchmark::kMillisecond)->Iterations(3);
}
