#pragma once

#include "units/Fabrication.h"

// The single production of an undead corpse pile: the order it was given runs here, the unit
// stands up where the pile lies, and the pile goes once its queue is empty, whether the order
// finished or was cancelled.
class FabricationCorpse : public Fabrication
{
public:
    static void Describe(engine::ClassBuilder<FabricationCorpse>& c);

    void ProductionStart() override;
    Vector3 Position() override; // the pile's own place

    // `entity` is the pile; the order starts at once.
    void ProductionBegin(IProduction& item, Data& entity);
};
