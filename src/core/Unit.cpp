#include "core/Unit.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "engine/Collider.h"
#include "units/Movement.h"

float Unit::CorpseSize(Data& data)
{
    return data.collider ? data.collider->Bounds().size().x : 0.0f;
}

void Unit::Create(Contender&, Vector3) {}

void Unit::End(Data& data, Data* source)
{
    Contender& contender = *data.contender;
    if (data.movement)
        contender.ArmyUnitDeselect(*data.movement);
    contender.resources.food -= buildingInfo.food;
    if (source)
        source->contender->HeroExp(data);
}

void Unit::Finish(Data&) {}

void Unit::CreateStart(Data&) {}
