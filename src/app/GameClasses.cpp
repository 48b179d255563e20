#include "app/GameClasses.h"

#include "engine/ComponentRegistry.h"
#include "engine/EngineClasses.h"

void GameClasses::Register()
{
    engine::EngineClasses::Register();
    // One line per game component class that template files may name.
}
