#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

namespace engine { class Renderer; }
class Contender;
class Unit;

// The remains of a dead unit: listed in the controller's corpse list for 60 seconds, the raw
// material of the undead abilities, then it sinks. Undead corpse piles carry one too but are
// never listed and never expire.
class Corpse : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Corpse>& c);

    static constexpr float lifetime = 60.0f;

    engine::Ref<engine::Renderer> renderer; // its bounds give the sinking depth
    engine::Ref<Contender> contender;       // the side of the dead unit
    Unit* unit = nullptr;                   // the dead unit's type

    void Beginning(Contender& side, Unit& type);
    void End();           // expiry: sinks and leaves the list
    void EndCommon();     // leaves the list
    void DestroyCommon(); // used up: goes at once and leaves the list
    // A living unit of the dead one's type and side stands up in its place, its food taken
    // into use without a limit check.
    void Resurrection();
    Vector3 Position() const;
};
