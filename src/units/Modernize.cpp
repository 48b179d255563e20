#include "units/Modernize.h"

#include "core/Building.h"
#include "core/Data.h"
#include "core/Info.h"
#include "engine/GameObject.h"
#include "units/Collecting.h"
#include "units/Creation.h"
#include "units/Fabrication.h"
#include "units/Grid.h"

// The field leaves the building at once, so that a modernisation begun later in this frame
// does not find this one while it waits for its removal.
void Modernize::Cancel(Data&)
{
    engine::GameObject& field = gameObject();
    field.SetParent(nullptr);
    engine::GameObject::Destroy(field);
}

void Modernize::Finish(Data& data, Building& building)
{
    Data& created = Creation::BuildingNew(building, *data.contender, data.Position(), false);
    if (created.fabrication)
        created.fabrication->ProductionContinue(data);
    if (created.collecting && data.collecting)
        created.collecting->level = data.collecting->level;
    const float missing = static_cast<float>(data.HealthMax()) - data.health;
    data.DestructionImmediately();
    // The old building's end freed the footprint both stand on.
    Info::grid->GridSet(created.Position(), building.gridSize, true);
    // A fresh search: the resource the old building released may have gone to a waiting one.
    created.BuildingStart();
    if (missing > 0.0f)
        created.HealthState(-missing);
}

Modernize* Modernize::Of(const Data& data)
{
    return data.gameObject().GetComponentInChildren<Modernize>();
}
