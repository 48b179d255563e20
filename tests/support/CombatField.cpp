/*
 * Builds a small battle with physics, templates and hand-placed fighters for combat tests. The
 * constructor loads the templates, sets the shared game state and removes the computer's army
 * planner. The Make methods take a bare unit or building from the battle and add the bodies,
 * animation and sensors that fighting needs. Run then steps the scene, and LiveCopies tells what
 * is left of a template's copies.
 */
#include "support/CombatField.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "app/GameClasses.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Unit.h"
#include "engine/Animation.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/LayerCollisionMatrix.h"
#include "engine/LayerMask.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "magic/Environment.h"
#include "units/Attack.h"
#include "units/Attack_Null.h"
#include "units/Movement.h"
#include "units/Sensor.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
constexpr float bodyHeight = 1.6f;
constexpr float detectorHeight = 4.0f;

// Each element of the array is one template. BlastShell refers to Blast by name, so the two names
// have to change together.
const char* const templateText = R"([
  {"name": "Corpse", "components": [{"type": "Corpse", "fields": {"renderer": "Model"}}],
   "children": [{"name": "Model", "components": [{"type": "ModelRenderer", "fields": {"parts": [{"shape": "box", "size": [0.4, 0.2, 0.9], "offset": [0, 0.1, 0]}]}}]}]},
  {"name": "Arrow", "layer": 12, "position": [0, 1, 0], "components": [{"type": "Missile", "fields": {"speed": 0.1}}]},
  {"name": "GroundArrow", "layer": 12, "position": [0, 1, 0], "components": [{"type": "Missile", "fields": {"positionY": false}}]},
  {"name": "TrailArrow", "layer": 12, "position": [0, 1, 0],
   "components": [{"type": "ParticleSystem"}, {"type": "Missile", "fields": {"particle": "", "rotation": true}}]},
  {"name": "Shell", "layer": 12, "components": [{"type": "MissileCannon", "fields": {"model": "Model"}}],
   "children": [{"name": "Model", "rotation": [-35, 0, 0]}]},
  {"name": "Blast", "children": [{"name": "Model", "components": [{"type": "ModelRenderer", "fields": {"parts": [{"shape": "sphere"}]}}]}]},
  {"name": "BlastShell", "layer": 12, "components": [{"type": "MissileCannon", "fields": {"model": "Model", "explosion": "@Blast"}}],
   "children": [{"name": "Model", "rotation": [-35, 0, 0]}]},
  {"name": "Footman", "layer": 8,
   "components": [{"type": "Data", "fields": {"attack": "", "movement": "", "collider": ""}}, {"type": "Movement", "fields": {"attack": "", "data": ""}},
                  {"type": "Attack", "fields": {"data": "", "movement": ""}}, {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.6, "center": [0, 0.8, 0]}}],
   "children": [{"name": "Footman model"}]},
  {"name": "Stump"},
  {"name": "FallingTree", "children": [{"name": "Trunk"}]}
])";

// The classes are registered first, because the templates name their components by type. The array
// is split and each element handed over as text of its own; problems are gathered and left to the
// caller.
std::vector<std::string> Loaded(engine::TemplateLibrary& library)
{
    GameClasses::Register();
    std::vector<std::string> problems;
    for (const auto& each : nlohmann::json::parse(templateText))
        library.LoadText("combat", each.dump(), problems);
    return problems;
}

// Layers become bit masks here. The field has ground units and buildings only, so the mask for all
// units equals the one for ground units, and the army masks add buildings to it.
General& MakeGeneral(engine::Scene& scene)
{
    General& general = scene.CreateObject("General").AddComponent<General>();
    general.layerUnitGround = engine::LayerMask::Bit(CombatField::unitGround);
    general.layerBuilding = engine::LayerMask::Bit(CombatField::building);
    general.layerUnit = general.layerUnitGround;
    general.layerArmyGround = general.layerUnitGround | general.layerBuilding;
    general.layerArmy = general.layerArmyGround;
    Info::general = general;
    return general;
}

// The capsule's centre sits at half its height, 0.8, so its lower end is at the object's origin. A
// trigger body can be detected but doesn't push others.
engine::CapsuleCollider& AddBody(engine::GameObject& object, float radius, bool trigger)
{
    object.layer = CombatField::unitGround;
    engine::CapsuleCollider& body = object.AddComponent<engine::CapsuleCollider>();
    body.radius = radius;
    body.height = bodyHeight;
    body.center = Vector3(0.0f, bodyHeight * 0.5f, 0.0f);
    body.isTrigger = trigger;
    return body;
}
}

// Both objects are created in the battle's scene, so the battle must be declared ahead of them in
// the class.
CombatField::CombatField()
    : general(MakeGeneral(battle.scene)),
      environment(battle.scene.CreateObject("Environment").AddComponent<Environment>())
{
    const std::vector<std::string> problems = Loaded(templates);
    // The first problem is enough to stop: tests on half-loaded templates would fail in places far
    // from the cause.
    if (!problems.empty())
        throw std::runtime_error(problems.front());
    engine::LayerCollisionMatrix layers;
    std::vector<std::string> layerProblems;
    layers.LoadFile(ROTSOIL_DATA_DIR "/physics.json", layerProblems);
    battle.scene.SetPhysics(std::make_unique<engine::PhysicsWorld>(layers));
    Info::attackEffectNull = std::make_shared<Attack_Null>();
    // The fights here are set up by hand: the computer's army planner would send its units off.
    AI_Army& planner = *battle.computer.ai->army;
    battle.computer.ai->army.Reset();
    engine::GameObject::Destroy(planner);
    environment.corpse = templates.Find("Corpse");
    battle.race.unit[SmallBattle::footman].prefab = templates.Find("Footman");
    Environment::stump = templates.Find("Stump");
    Environment::tree = templates.Find("FallingTree");
}

CombatField::~CombatField()
{
    // These handles are static and outlive the field, while the templates they point to belong to
    // it.
    Environment::stump.Reset();
    Environment::tree.Reset();
}

Data& CombatField::MakeFighter(Contender& side, int unit, Vector3 position, float deathClip)
{
    Data& data = battle.MakeUnit(side, unit, position);
    Equip(data, deathClip);
    return data;
}

Data& CombatField::MakeHeroFighter(Contender& side, Vector3 position, float deathClip)
{
    Data& data = battle.MakeHero(side, position);
    Equip(data, deathClip);
    return data;
}

// Serves as a target: its body is a trigger, and it gets no rigidbody, animation or sensor from
// here.
Data& CombatField::MakeStill(Contender& side, int unit, Vector3 position)
{
    Data& data = battle.MakeUnit(side, unit, position);
    data.collider = AddBody(data.gameObject(), data.statistic->size, true);
    return data;
}

// The numbers go into the race's farm type itself, so they hold for every farm of this field, and
// a second tower changes what the first one's type says. They are set before Beginning is given
// the type.
Data& CombatField::MakeTower(Contender& side, Vector3 position, const std::string& missile, float damage, float pause)
{
    Building& farm = battle.race.building[SmallBattle::farm];
    farm.damage = damage;
    farm.priority = true;
    farm.attackBreak = pause;
    farm.missile = &Template(missile);
    Data& data = battle.MakeBuilding(side, SmallBattle::farm, position);
    Attack& attack = data.gameObject().AddComponent<Attack>();
    attack.data = data;
    data.attack = attack;
    attack.Beginning(farm);
    return data;
}

// Expects a unit whose movement and attack are already in place. The cast throws if the statistic
// is of another type, such as a building.
void CombatField::Equip(Data& data, float deathClip)
{
    engine::GameObject& object = data.gameObject();
    Unit& type = dynamic_cast<Unit&>(*data.statistic);
    data.collider = AddBody(object, type.size, false);
    engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
    engine::Animation& animation = object.AddComponent<engine::Animation>();
    // The attack clip lasts for the blow and the pause after it: 0.5 and 1.0 seconds would make
    // 1.5. It doesn't loop, and neither does death, whose length the test chooses.
    animation.clips = {{"stand", 2.0f, true}, {"walk", 0.8f, true}, {"attack", type.attackTime + type.attackBreak, false}, {"death", deathClip, false}};
    animation.playOnStart = "stand";
    Movement& movement = *data.movement;
    movement.animation = animation;
    movement.rigidbody = body;
    // Comes after the animation and the body have been handed over, so that the movement has both
    // when it begins.
    movement.Beginning(type);

    // The sensor is a child object, so it moves with the fighter while having a layer of its own.
    // Its radius is the attack range plus the general reach for units.
    engine::GameObject& detector = battle.scene.CreateObject(General::detektorName, &object);
    detector.layer = sensorGround;
    engine::CapsuleCollider& volume = detector.AddComponent<engine::CapsuleCollider>();
    volume.isTrigger = true;
    volume.radius = type.attackRange + General::unitReach;
    volume.height = detectorHeight;
    volume.center = Vector3(0.0f, detectorHeight * 0.5f, 0.0f);
    detector.AddComponent<Sensor>().attack = data.attack;
}

// Throws on an unknown name, so callers get a reference they needn't check.
engine::GameObject& CombatField::Template(const std::string& name) const
{
    engine::GameObject* found = templates.Find(name);
    if (!found)
        throw std::runtime_error("no template " + name);
    return *found;
}

void CombatField::Run(float seconds)
{
    // Rounds to the nearest whole frame, so a quotient of 59.9999 still gives 60 frames. Less than
    // half a frame runs none.
    const long frames = std::lround(seconds / frameTime);
    for (long i = 0; i < frames; ++i)
        battle.scene.Frame(frameTime);
}

// Looks at root objects only and wants the exact name. Objects already marked for destruction can
// still be in the list, so they are passed over.
int CombatField::LiveCopies(const std::string& name) const
{
    int count = 0;
    for (const auto& root : battle.scene.Roots())
        if (root->name == name && !root->IsBeingDestroyed())
            ++count;
    return count;
}
