#pragma once

#include "engine/TemplateLibrary.h"
#include "engine/Vectors.h"
#include "support/SmallBattle.h"

#include <string>

namespace engine { class GameObject; }
class Contender;
class Data;
class Environment;
class General;

// A SmallBattle made ready for fights (without the computer's army planner): a physics world with the game's layers, the layer masks
// of the catalogue binding, the shared neutral hit effect, an environment with a corpse
// template, and small templates for missiles, shells, explosions and trees. Fighters are put
// together like the game's templates: a body volume on the ground-unit layer with a physics
// body, the clips "stand", "walk", "attack" (as long as wind-up plus recovery) and "death",
// and a "Detektor" child whose trigger (attack range + 5) tells the attack who comes near.
// The footman type has a plain template of its own for the construction factory.
class CombatField
{
public:
    static constexpr float frameTime = 0.02f; // one physics step per frame
    static constexpr int unitGround = 8;
    static constexpr int building = 10;
    static constexpr int sensorGround = 13;

    CombatField();
    ~CombatField();
    CombatField(const CombatField&) = delete;
    CombatField& operator=(const CombatField&) = delete;

    Data& MakeFighter(Contender& side, int unit, Vector3 position, float deathClip = 1.0f);
    Data& MakeHeroFighter(Contender& side, Vector3 position, float deathClip = 1.0f);
    // A unit whose body is a trigger on the ground-unit layer: explosions find it, nothing
    // shoves it, no sensor of its own.
    Data& MakeStill(Contender& side, int unit, Vector3 position);
    // A farm that shoots the missile template `missile` with `damage` per hit, pausing `pause`.
    Data& MakeTower(Contender& side, Vector3 position, const std::string& missile, float damage, float pause);

    engine::GameObject& Template(const std::string& name) const;
    void Run(float seconds); // frames of `frameTime`
    int LiveCopies(const std::string& name) const; // top-level objects of that name

    SmallBattle battle;
    engine::TemplateLibrary templates;
    General& general;
    Environment& environment;

private:
    void Equip(Data& data, float deathClip);
};
