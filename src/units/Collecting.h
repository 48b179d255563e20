#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Building;
class Data;
class GoldMine;
class ResourceCommon;

// Gathering by a collecting building: bound to one gold mine or tree at a time, it draws
// `level` units from it every 3 seconds for its side; a resource that runs dry leaves the map
// and the building looks for the next one, or waits in the map's queue.
class Collecting : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Collecting>& c);

    static constexpr float period = 3.0f; // seconds between two draws

    int level = 1;                        // units drawn per draw
    engine::Ref<Data> data;               // the building
    engine::Ref<ResourceCommon> resource; // the bound gold mine or tree, or empty

    // The extraction level the computer's bookkeeping counts: one more than the building's
    // ameliorations. Never the amount drawn.
    int ActualLevel() const;
    void ResourceSet(Building& building);     // bind to the nearest free resource of the building's kind
    void CollectStart(ResourceCommon& bound); // begin drawing from `bound`
    void CollectCancel();                     // release the bound resource: the building is going away
    bool HaveResource() const;
    GoldMine* GetGoldMine() const; // the bound resource when it is a gold mine

private:
    static engine::Routine CollectProcess(Collecting* collecting);
    void CollectUsedUp(); // the bound resource ran dry
    void CollectRevoke();
};
