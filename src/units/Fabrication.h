#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Vectors.h"

#include <vector>

class IProduction;

// Queueing and build times come with the production rules; until then the queue is only a
// list.
class Fabrication : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Fabrication>& c) { c.Name("Fabrication"); }

    std::vector<IProduction*> queue; // index 0 is the item in progress

    virtual void Beginning(); // the building was completed
    // Where a unit made here stands up: the first free side of the building, or the building's
    // own place when every side is blocked.
    virtual Vector3 Position();
};
