#include "engine/EngineClasses.h"

#include "engine/ComponentRegistry.h"

namespace engine
{
void EngineClasses::Register()
{
    // One line per engine component class that template files may name.
}
}
