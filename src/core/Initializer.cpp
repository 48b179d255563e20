#include "core/Initializer.h"

#include "control/Player.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Map.h"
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

// The scene half of the battle start comes with the battle bootstrap.
void Initializer::Beginning() {}
