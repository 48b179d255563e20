#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine { class GameObject; }
class Movement;

// The death clip, the corpse and the sinking come with the environment; until then a body's
// model lies for the second the sinking takes and goes.
class Environment : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Environment>& c) { c.Name("Environment").Field("healthBarSprite", &Environment::healthBarSprite); }

    engine::Ref<engine::GameObject> healthBarSprite; // template of the bar every new entity gets

    inline static engine::Ref<Environment> environment; // the battle scene's instance

    // Removal of a destroyed entity's body: `height` is how deep it sinks, `movement` is given
    // for a dying unit.
    static void BodyDestroy(engine::GameObject& body, float height, Movement* movement);
};
