#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

class Contender;
class Unit;

// The 60-second lifetime, resurrection and sinking come with the corpses.
class Corpse : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Corpse>& c) { c.Name("Corpse"); }

    engine::Ref<Contender> contender; // the side of the dead unit
    Unit* unit = nullptr;             // the dead unit's type

    Vector3 Position() const;
};
