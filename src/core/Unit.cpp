#include "core/Unit.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "engine/Collider.h"
#include "units/Creation.h"
#include "units/Fabrication.h"
#include "units/Movement.h"

float Unit::CorpseSize(Data& data)
{
    return data.collider ? data.collider->Bounds().size().x : 0.0f;
}

void Unit::Create(Contender& contender, Vector3 position)
{
    Creation::UnitNew(*this, contender, position);
}

void Unit::End(Data& data, Data* source)
{
    Contender& contender = *data.contender;
    if (data.movement)
        contender.ArmyUnitDeselect(*data.movement);
    if (data.foodInUse)
        contender.resources.food -= buildingInfo.food;
    if (source)
        source->contender->HeroExp(data);
}

// Made in building `data`: the unit stands up at the building's exit and walks to the rally point.
void Unit::Finish(Data& data)
{
    Contender& contender = *data.contender;
    Data& unit = Creation::UnitNew(*this, contender, data.fabrication->Position());
    unit.foodInUse = true; // paid when it was queued
    contender.WaypointUnit(unit);
}

void Unit::CreateStart(Data&) {}
