/*
 * Puts together a small scene by hand, so that tests can place entities in it and advance time.
 * The constructor builds the race, the grid, the controller and both sides, and publishes the grid
 * and controller through static fields of Info, which name the battle built last. Entities then
 * take a common path: MakeEntity creates the objects, its caller adds and links components,
 * Beginning receives the side and the type, and the side's lists take the result. UseTemplates,
 * PhysicsOn and MakeFog add parts that the constructor leaves out. Run and RunSteps drive the
 * scene frame by frame.
 */
#include "support/SmallBattle.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "app/GameClasses.h"
#include "control/Player.h"
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Map.h"
#include "engine/Collider.h"
#include "engine/Animation.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Environment.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "units/Attack.h"
#include "units/Fabrication.h"
#include "units/FogOfWar.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr int gridSide = 40;
constexpr float frameTime = 0.1f;

void Type(StatisticCommon& type, const char* name, int groupId, int health, int armor, float size, BuildingInfo price)
{
    type.Name = name;
    type.groupId = groupId;
    type.health = health;
    type.armor = armor;
    type.size = size;
    type.buildingInfo = price;
}

Building MakeBuildingType(const char* name, int groupId, int health, int foodProduction, int gridSize, BuildingInfo price)
{
    Building building;
    // Half the footprint's side serves as the size: 1.5 for the 3 x 3 hall, 1.0 for the 2 x 2
    // farm.
    Type(building, name, groupId, health, 0, static_cast<float>(gridSize) * 0.5f, price);
    building.building = true;
    building.foodProduction = foodProduction;
    building.gridSize = gridSize;
    return building;
}

// Serves units and heroes alike: both get size 0.3 and no armor, so TinyRace sets the hero's armor
// afterwards.
template <class T>
T MakeFighter(const char* name, int groupId, int health, float damage, BuildingInfo price)
{
    T unit;
    Type(unit, name, groupId, health, 0, 0.3f, price);
    unit.damage = damage;
    // Target choice prefers fighters to harmless enemies such as a farm.
    unit.priority = true;
    return unit;
}

// Group ids run from 0 to 4 through buildings, units and hero, the order in which MakeSide adds
// the upgrade records. A new type has to keep the two in step.
Race TinyRace()
{
    Race race;
    race.Name = "Tiny";
    race.building = {MakeBuildingType("Hall", 0, 1000, 15, 3, BuildingInfo(400, 100, 0, 60.0f)),
                     MakeBuildingType("Farm", 1, 400, 20, 2, BuildingInfo(80, 20, 0, 30.0f))};
    race.building[0].collecting = 1;
    race.unit = {MakeFighter<Unit>("Footman", 2, 100, 10.0f, BuildingInfo(100, 0, 2, 15.0f)),
                 MakeFighter<Unit>("Archer", 3, 60, 8.0f, BuildingInfo(70, 20, 1, 15.0f))};
    race.hero = {MakeFighter<Hero>("Paladin", 4, 500, 20.0f, BuildingInfo(500, 200, 5, 60.0f))};
    race.hero[0].armor = 3;
    race.hero[0].corpse = false;
    return race;
}

// The side keeps the address of `race`, which therefore has to outlive it. The id doubles as the
// team, which makes the two sides enemies.
Contender& MakeSide(engine::Scene& scene, const char* name, int id, Race& race)
{
    engine::GameObject& object = scene.CreateObject(name);
    Contender& side = object.AddComponent<Contender>();
    side.contenderId = id;
    side.team = id;
    side.race = &race;
    // Gold 240 and wood 50 are the baseline of the resource checks: one draw of 5 gold gives 245.
    side.resources = Price(240, 50);
    // A type's record is looked up at its groupId, so the footman's, with id 2, has to come third.
    for (StatisticCommon* type : std::vector<StatisticCommon*>{&race.building[0], &race.building[1], &race.unit[0], &race.unit[1], &race.hero[0]})
        side.upgrade.emplace_back(type);
    AbilitiesMethod& abilities = object.AddComponent<AbilitiesMethod>();
    abilities.contender = side;
    side.abilitiesMethod = abilities;
    return side;
}

Contender& MakeUser(engine::Scene& scene, Race& race)
{
    Contender& side = MakeSide(scene, "User", 0, race);
    Player& player = side.gameObject().AddComponent<Player>();
    player.contender = side;
    // The constructor reaches the HUD as user.player->ui, so both this link and side.player must
    // be set here.
    player.ui = side.gameObject().AddComponent<UI>();
    side.player = player;
    return side;
}

Contender& MakeComputer(engine::Scene& scene, Race& race)
{
    Contender& side = MakeSide(scene, "Computer", 1, race);
    AI& ai = side.gameObject().AddComponent<AI>();
    ai.contender = side;
    ai.economy = side.gameObject().AddComponent<AI_Economy>();
    ai.army = side.gameObject().AddComponent<AI_Army>();
    ai.economy->ai = ai; // the planners reach their side through the root, as the templates link them
    ai.army->ai = ai;
    ai.army->foodTarget = std::numeric_limits<int>::max(); // these small fights never launch an attack
    side.ai = ai;
    side.fabricationMax = 2;
    return side;
}

// The fields the catalogue binding would derive from the template: the bar's width and its
// place above the body.
void Dress(StatisticCommon& type, engine::GameObject& prefab)
{
    type.prefab = &prefab;
    type.prefabName = prefab.name;
    type.materialName = {"TeamBlue", "TeamRed"};
    // A type of size 0.3 gets a bar 1.2 wide, placed at x = -0.3.
    type.healthBarSize = 4.0f * type.size;
    // The height is the top of the collider's bounds, so the template needs a Data component with
    // its collider linked.
    type.healthBarPosition = Vector3(-type.size, prefab.GetComponent<Data>()->collider->Bounds().max().y, 0.0f);
}

Grid& MakeGrid(engine::Scene& scene, BoolGrid& walkGrid)
{
    Grid& grid = scene.CreateObject("Grid").AddComponent<Grid>();
    grid.Beginning(walkGrid);
    return grid;
}
}

using engine::GameObject;

std::vector<engine::Ref<Data>> SmallBattle::Pick(std::initializer_list<Data*> entities)
{
    std::vector<engine::Ref<Data>> picked;
    for (Data* entity : entities)
        picked.emplace_back(entity);
    return picked;
}

// Members are built in the order the header declares them: the race and walk grid before the grid
// and sides that refer to them, the scene before its objects. Destruction runs backwards, so the
// scene goes while the race and walk grid still exist. Reordering the fields would break both.
SmallBattle::SmallBattle()
    : race(TinyRace()),
      walkGrid(gridSide, gridSide),
      grid(MakeGrid(scene, walkGrid)),
      controller(scene.CreateObject("Controller").AddComponent<Controller>()),
      user(MakeUser(scene, race)),
      computer(MakeComputer(scene, race)),
      ui(*user.player->ui)
{
    // Static state outlives a battle, so an ended game or a stopped clock left by an earlier test
    // is undone here.
    engine::Time::SetTimeScale(1.0f);
    Info::gameEnd = false;
    Info::grid = grid;
    Info::controller = controller;
    // A side's place in this list equals its contenderId.
    controller.contender = {user, computer};
}

SmallBattle::~SmallBattle()
{
    // Repeated here so that a test without a SmallBattle also starts with the game running.
    Info::gameEnd = false;
    engine::Time::SetTimeScale(1.0f);
}

// The shared first half of making an entity: it stops before Beginning and leaves side and health
// to the caller. The bar is a root object of its own, not a child of the entity, and is reached
// through Data.
Data& SmallBattle::MakeEntity(StatisticCommon& type, Vector3 position)
{
    GameObject& object = scene.CreateObject(type.Name);
    object.SetPosition(position);
    scene.CreateObject(type.Name + " model", &object);
    GameObject& bar = scene.CreateObject(type.Name + " health bar");
    Data& data = object.AddComponent<Data>();
    data.healthBar = bar;
    data.healthBarSprite = scene.CreateObject("Fill", &bar).AddComponent<engine::SpriteRenderer>();
    return data;
}

Data& SmallBattle::MakeUnit(Contender& side, int unit, Vector3 position)
{
    return MakeMobile(side, race.unit[static_cast<std::size_t>(unit)], position);
}

// Data, Movement and Attack are linked to each other before Beginning runs, so that it can already
// reach them. Heroes pass through here too and so also go through ArmyUnitAdd.
Data& SmallBattle::MakeMobile(Contender& side, Unit& type, Vector3 position)
{
    Data& data = MakeEntity(type, position);
    Movement& movement = data.gameObject().AddComponent<Movement>();
    Attack& attack = data.gameObject().AddComponent<Attack>();
    data.movement = movement;
    data.attack = attack;
    movement.attack = attack;
    movement.data = data;
    attack.data = data;
    attack.movement = movement;
    data.Beginning(side, type);
    // HealthState changes health by the amount given, so adding the maximum fills a fresh entity;
    // -50 later takes a footman from 100 to 50.
    data.HealthState(static_cast<float>(data.HealthMax()));
    side.ArmyUnitAdd(data);
    return data;
}

Data& SmallBattle::MakeHero(Contender& side, Vector3 position)
{
    return MakeHero(side, race.hero[0], position);
}

// The hero is a complete army unit before the magic components are added. HeroAdd comes last, once
// spellcaster, wizard and data are linked.
Data& SmallBattle::MakeHero(Contender& side, Hero& type, Vector3 position)
{
    Data& data = MakeMobile(side, type, position);
    Spellcaster& spellcaster = data.gameObject().AddComponent<Spellcaster>();
    Wizard& wizard = data.gameObject().AddComponent<Wizard>();
    spellcaster.data = data;
    wizard.spellcaster = spellcaster;
    data.wizard = wizard;
    side.HeroAdd(spellcaster);
    return data;
}

// A building under construction starts at 1 health and is not yet operational.
Data& SmallBattle::MakeBuilding(Contender& side, int building, Vector3 position, bool finished)
{
    Building& type = race.building[static_cast<std::size_t>(building)];
    Data& data = MakeEntity(type, position);
    data.fabrication = data.gameObject().AddComponent<Fabrication>();
    data.fabrication->data = data; // linked in the templates
    data.Beginning(side, type);
    side.armyBuilding.push_back(data);
    // The cells are blocked even while the building is unfinished: 9 for a hall, 4 for a farm.
    grid.GridSet(position, type.gridSize, true);
    data.undetectable = !finished;
    data.HealthState(finished ? static_cast<float>(data.HealthMax()) : 1.0f);
    if (finished)
        data.BuildingStart();
    return data;
}

void SmallBattle::Run(float seconds)
{
    // Rounds because the float division may land just under a whole number: 2.9 s must give 29
    // frames, not 28. Less than half a frame, such as 0.04 s, runs nothing.
    const int frames = static_cast<int>(std::lround(seconds / frameTime));
    for (int i = 0; i < frames; ++i)
        scene.Frame(frameTime);
}

void SmallBattle::UseTemplates()
{
    GameClasses::Register();
    std::vector<std::string> problems;
    templates.LoadFolder(std::string(ROTSOIL_TEST_SUPPORT_DIR) + "/construction/prefabs", problems);
    // A failed ASSERT leaves only this function; the calling test goes on with types that have no
    // template.
    ASSERT_EQ(problems, std::vector<std::string>{});
    for (Building& building : race.building) {
        // Find's result is dereferenced, so the folder must hold a template named after each
        // building, and likewise after each unit below. The hero type gets none.
        Dress(building, *templates.Find(building.Name));
        // The hall's 1000 health over 60 s makes about 16.7 per second.
        building.healthPerSecond = static_cast<float>(building.health) / building.buildingInfo.time;
    }
    for (Unit& unit : race.unit)
        Dress(unit, *templates.Find(unit.Name));
    race.buildingField = templates.Find("Field");
    Environment& environment = scene.CreateObject("Environment").AddComponent<Environment>();
    environment.healthBarSprite = templates.Find("Bar");
    Environment::environment = environment;
}

void SmallBattle::PhysicsOn()
{
    engine::LayerCollisionMatrix layers;
    layers.Set(groundLayer, airLayer, false);
    scene.SetPhysics(std::make_unique<engine::PhysicsWorld>(layers));
}

// MakeUnit leaves out the body, the clips and Movement::Beginning. They follow here, when the unit
// has already joined its side.
Data& SmallBattle::MakeWalker(Contender& side, int unit, Vector3 position, bool flying)
{
    Data& data = MakeUnit(side, unit, position);
    GameObject& object = data.gameObject();
    object.layer = flying ? airLayer : groundLayer;
    Unit& type = race.unit[static_cast<std::size_t>(unit)];
    engine::CapsuleCollider& body = object.AddComponent<engine::CapsuleCollider>();
    body.radius = type.size;
    body.height = 1.2f;
    // Half the height, so the capsule's lowest point lies at the unit's position.
    body.center = Vector3(0.0f, 0.6f, 0.0f);
    data.collider = body;
    engine::Animation& animation = object.AddComponent<engine::Animation>();
    animation.clips = {{"stand", 2.0f, true}, {"walk", 0.8f, true}, {"attack", 1.0f}};
    animation.playOnStart = "stand";
    Movement& movement = *data.movement;
    movement.animation = animation;
    movement.rigidbody = object.AddComponent<engine::Rigidbody>();
    // Runs once the animation and rigidbody are linked, so that the setup can use both.
    movement.Beginning(type);
    return data;
}

void SmallBattle::RunSteps(int steps)
{
    for (int i = 0; i < steps; ++i)
        scene.Frame(engine::Time::fixedDeltaTime);
}

int SmallBattle::Count(const std::vector<std::string>& list, const std::string& name)
{
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

FogOfWar& SmallBattle::MakeFog()
{
    Map& map = scene.CreateObject("Map").AddComponent<Map>();
    map.width = walkGrid.Width();
    map.height = walkGrid.Height();
    GameObject& fogObject = scene.CreateObject("Fog");
    scene.CreateObject("Tile", &fogObject).AddComponent<engine::SpriteRenderer>();
    FogOfWar& fog = fogObject.AddComponent<FogOfWar>();
    Info::player = user.player;
    Info::fogOfWar = fog;
    // Comes last, when the map's size, the tile child and the Info entries are in place.
    fog.Beginning(map);
    return fog;
}

Hero& SmallBattle::AddHeroType(const std::string& name)
{
    // A copy, so changing it leaves the race's hero alone. The deque keeps the returned reference
    // valid when more types are added.
    Hero& type = heroTypes.emplace_back(race.hero[0]);
    type.Name = name;
    // The next free index, 5 for the first added type and 6 for the second. It fits both sides
    // because their lists grow together.
    type.groupId = static_cast<int>(user.upgrade.size());
    for (Contender* side : {&user, &computer})
        side->upgrade.emplace_back(&type);
    return type;
}
