#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

class Building;
class Data;

// Marks a modernisation in progress: it sits on the construction field of a building that is
// being replaced in place by another definition, and goes with that field.
class Modernize : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Modernize>& c) { c.Name("Modernize"); }

    // The modernisation of `data` was cancelled in its queue: the field goes.
    void Cancel(Data& data);
    // The build time is over: `data` is replaced by a finished `building` at the same place,
    // which keeps its queue, amelioration count, gathering level and missing health.
    void Finish(Data& data, Building& building);

    // The modernisation in progress on the building, or null.
    static Modernize* Of(const Data& data);
};
