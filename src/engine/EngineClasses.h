#pragma once

namespace engine
{
// Makes the engine's component classes known by name, so template files can use them.
class EngineClasses
{
public:
    static void Register();
};
}
