#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "units/Fabrication.h"

#include <vector>

namespace engine { class GameObject; }

// The production of an undead building that trains nothing inside itself: it keeps a small
// stack of corpse piles beside it, and every order takes the oldest pile, which makes the unit
// where it lies and vanishes. Used piles come back one per minute.
class FabricationUndead : public Fabrication
{
public:
    static void Describe(engine::ClassBuilder<FabricationUndead>& c);

    static constexpr float supplyPeriod = 60.0f; // seconds for one pile to come back

    std::vector<engine::Ref<engine::GameObject>> stack; // piles waiting for an order, oldest first
    bool supply = false;                                // the resupply is running

    // The order starts at once on the oldest pile; it is not queued here.
    void ProductionNew(IProduction& item) override;
    bool Availability() const override; // a pile waits
    void Beginning() override;          // the stack is filled
    int Load() const override;          // how many piles are missing
    bool VisibleBar() const override;   // piles show no training bar on the building
    void OnDestroy() override;          // waiting piles go with the building; piles in use carry on

    void StackNew();

private:
    static engine::Routine StackSupply(FabricationUndead* fabrication);
};
