#pragma once

#include "core/BoolGrid.h"
#include "core/Race.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "engine/Vectors.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

class Contender;
class Controller;
class Data;
class FogOfWar;
class Grid;
class UI;

// A battle cut down to what the entity core and the sides need: a 40 x 40 walk grid, the
// controller and two sides of a tiny race on different teams, side 0 played by the user and
// side 1 by the computer. Entities are put together here the way the construction factory
// does it: object, model child, health bar, components, Beginning, full health.
class SmallBattle
{
public:
    // Handles to entities, as a side's selection takes them.
    static std::vector<engine::Ref<Data>> Pick(std::initializer_list<Data*> entities);

    // Indexes into race.building and race.unit.
    static constexpr int hall = 0; // the main building: food 15, 3 x 3 cells
    static constexpr int farm = 1; // food 20, 2 x 2 cells
    static constexpr int footman = 0; // health 100, food 2
    static constexpr int archer = 1;  // health 60, food 1

    SmallBattle();
    ~SmallBattle();
    SmallBattle(const SmallBattle&) = delete;
    SmallBattle& operator=(const SmallBattle&) = delete;

    Data& MakeUnit(Contender& side, int unit, Vector3 position);
    // A hero with a new progress record of its own on the side, without passive spells or
    // regeneration (a trained hero gets those from its Spellcaster's Beginning). Without a
    // type, the race's one hero.
    Data& MakeHero(Contender& side, Vector3 position);
    Data& MakeHero(Contender& side, Hero& type, Vector3 position);
    Data& MakeBuilding(Contender& side, int building, Vector3 position, bool finished = true);
    void Run(float seconds); // frames of 0.1 s of game time
    // Walking units as the templates make them: a body on the layer of ground or flying units,
    // the stand, walk and attack clips, and the movement set up from the type. Turn the physics
    // on before making the first one.
    static constexpr int groundLayer = 8;
    static constexpr int airLayer = 9;
    void PhysicsOn(); // bodies shove each other; ground and flying ones do not meet
    Data& MakeWalker(Contender& side, int unit, Vector3 position, bool flying = false);
    void RunSteps(int steps); // frames one physics step long
    // Gives the hall, the farm, the footman and the archer the templates of
    // support/construction (drawn in "TeamBlue", side 1 colours them "TeamRed"; a part in
    // another material keeps it), the race a construction field and the scene an environment
    // with a health bar, so that entities can come from the construction factory.
    void UseTemplates();

    // The user's fog of war over the whole field, one plain sprite tile per cell, all fogged,
    // its unit pass started (at time 0, then every 0.2 s). `Info.player` becomes the user's.
    FogOfWar& MakeFog();

    static int Count(const std::vector<std::string>& list, const std::string& name);

    // A second hero type, a copy of the race's hero under another name, with an upgrade record
    // on both sides; call it before any entity exists.
    Hero& AddHeroType(const std::string& name);

    Race race;
    std::deque<Hero> heroTypes; // added hero types; records never move and outlive the entities
    BoolGrid walkGrid;
    engine::Scene scene;
    Grid& grid;
    Controller& controller;
    Contender& user;
    Contender& computer;
    UI& ui; // the user's HUD
    engine::TemplateLibrary templates; // filled by UseTemplates

private:
    Data& MakeEntity(StatisticCommon& type, Vector3 position);
    Data& MakeMobile(Contender& side, Unit& type, Vector3 position);
};
