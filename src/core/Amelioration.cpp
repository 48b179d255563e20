#include "core/Amelioration.h"

bool Amelioration::Check(Data&) const
{
    return false;
}

bool Amelioration::EconomyStart(IProduction&, AI_Economy&)
{
    return false;
}

void Amelioration::Begin(Data&) {}

void Amelioration::Cancel(Data&) {}

void Amelioration::Finish(Data&) {}

void Amelioration::Queue(Data&) {}
