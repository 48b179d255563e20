/*
 * Starts a battle scene from references that Describe binds to scene fields. Beginning copies the
 * chosen map, publishes the scene's singletons in Info, then runs the steps that depend on them.
 * UI, Subsoil and Waypoint skip their work when their scene object is absent, while the map, fog,
 * controller and player are required.
 */
#include "core/Initializer.h"

#include "control/Player.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Engine.h"
#include "core/Info.h"
#include "core/Sounds.h"
#include "core/Map.h"
#include "core/MapInitializer.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "magic/Environment.h"
#include "units/FogOfWar.h"
#include "units/Grid.h"

void Initializer::Describe(engine::ClassBuilder<Initializer>& c)
{
    c.Name("Initializer")
        .Field("contender", &Initializer::contender)
        .Field("controller", &Initializer::controller)
        .Field("environment", &Initializer::environment)
        .Field("fogOfWar", &Initializer::fogOfWar)
        .Field("contenderModel", &Initializer::contenderModel)
        .Field("grid", &Initializer::grid)
        .Field("player", &Initializer::player)
        .Field("canvasGra", &Initializer::canvasGra)
        .Field("subsoil", &Initializer::subsoil)
        .Field("light", &Initializer::light)
        .Field("waypointObject", &Initializer::waypointObject)
        .Field("waypointMaterial", &Initializer::waypointMaterial)
        .Field("mapArray", &Initializer::mapArray);
}

void Initializer::Beginning()
{
    Engine::screenHalf = Vector2(static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f);
    // Info::mapId indexes the templates without a range check, so it has to be below the size of
    // mapArray.
    engine::GameObject& mapCopy = engine::GameObject::Instantiate(*mapArray[static_cast<std::size_t>(Info::mapId)]);
    map = mapCopy.GetComponent<Map>();

    // The registry is filled before the map creates its sides, so code reached from there can
    // already use these singletons. Subsoil and the fog also need the map member set just above.
    Info::fogOfWar = fogOfWar;
    Info::controller = controller;
    Info::grid = grid;
    Info::map = map;
    Info::player = player;

    UI();
    Subsoil();
    fogOfWar->Beginning(*map);
    controller->contender = mapCopy.GetComponent<MapInitializer>()->Beginning(*this);
    controller->teamLeft = 1;
    Waypoint();
    player->ResourcesUpdate();
    Sounds::RaceMusic(Info::contenderRace[0]);
    // A missing option reads as 0 and leaves the light's shadows as the scene has them.
    if (engine::Settings::Shared().GetInt("option0", 0) == 1 && light)
        light->SetShadows(false);
}

void Initializer::UI()
{
    // Moves the HUD's rows apart on screens narrower than 16:9 (and together on wider ones).
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the aspect counts as 16:9, which makes the offset practically zero.
    const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
    // At 4:3 this gives about 0.4444 * 338.96 = 150.7, and at 16:10 about 60.3; a wider screen
    // gives a negative value.
    const float offset = (1.777778f - aspect) * 338.9621f;
    if (!canvasGra)
        return;
    for (int i = 0; i < canvasGra->childCount(); ++i) {
        engine::GameObject& child = canvasGra->GetChild(i);
        // The shift grows with the distance from the middle: y = 540 moves by the full offset, y =
        // -270 by minus half of it, and y = 0 stays. It builds on the current position, so a
        // second run would shift the rows again.
        child.localPosition.y += offset * (child.localPosition.y / 540.0f);
    }
}

void Initializer::Subsoil()
{
    if (!subsoil)
        return;
    const auto width = static_cast<float>(map->width);
    const auto height = static_cast<float>(map->height);
    subsoil->localScale = Vector3(width, height, 1.0f);
    // Cells are centred on whole coordinates from 0, hence the minus one: a width of 64 puts the
    // centre at x = 31.5, midway between 0 and 63.
    subsoil->SetPosition(Vector3((width - 1.0f) / 2.0f, 0.0f, (height - 1.0f) / 2.0f));
}

void Initializer::Waypoint()
{
    if (!waypointObject)
        return;
    // At z = -100 the marker starts off the map, whose coordinates begin at 0.
    engine::GameObject& marker = engine::GameObject::Instantiate(*waypointObject, Vector3(0.0f, 0.0f, -100.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const auto side = static_cast<std::size_t>(contender->contenderId);
    // A side number beyond the list keeps the template's material; a negative one becomes a huge
    // index in the cast and fails the same test.
    if (auto* renderer = marker.GetComponentInChildren<engine::Renderer>(); renderer && side < waypointMaterial.size())
        renderer->SetMaterial(waypointMaterial[side]);
    player->waypointTransform = marker;
}
