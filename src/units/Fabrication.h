#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

#include <vector>

class IProduction;

// Queueing, build times and spawning come with the production rules; until then the queue is
// only a list.
class Fabrication : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Fabrication>& c) { c.Name("Fabrication"); }

    std::vector<IProduction*> queue; // index 0 is the item in progress

    virtual void Beginning(); // the building was completed
};
