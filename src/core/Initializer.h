#pragma once

#include "ai/AIProductionInfo.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Light;
}
class Contender;
class Controller;
class Environment;
class FogOfWar;
class Grid;
class Map;
class Player;

// The battle scene's start: wires the registry, copies the chosen map into the scene, fits the
// UI to the screen, starts the fog of war, has the map create the sides, places the rally
// marker and applies the shadows option.
class Initializer : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Initializer>& c);

    engine::Ref<Contender> contender; // the user's side, present in the scene
    engine::Ref<Controller> controller;
    engine::Ref<Environment> environment;
    engine::Ref<FogOfWar> fogOfWar;
    engine::Ref<engine::GameObject> contenderModel; // template of a computer side (Contender and AI)
    engine::Ref<Grid> grid;
    engine::Ref<Player> player;
    engine::Ref<engine::GameObject> canvasGra; // the battle UI canvas
    engine::Ref<engine::GameObject> subsoil;   // the ground plane under the map
    engine::Ref<engine::Light> light;
    engine::Ref<engine::GameObject> waypointObject;  // template of the rally marker
    std::vector<std::string> waypointMaterial;       // marker material per side number
    std::vector<engine::Ref<engine::GameObject>> mapArray; // map template per map number
    AIProductionInfo::Table productionInfo = AIProductionInfo::Profiles(); // AI profiles [race index][AI type]
    engine::Ref<Map> map; // the map copy created at start

    void Beginning();

private:
    void UI();
    void Subsoil();
    void Waypoint();
};
