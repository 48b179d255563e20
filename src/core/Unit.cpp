#include "core/Unit.h"

float Unit::CorpseSize(Data&)
{
    return 0.0f;
}

void Unit::Create(Contender&, Vector3) {}

void Unit::End(Data&, Data*) {}

void Unit::Finish(Data&) {}

void Unit::CreateStart(Data&) {}
