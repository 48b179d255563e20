#include "core/Amelioration.h"

#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "magic/AbilitiesMethod.h"
#include "units/Fabrication.h"

// No requirement check: the building that offers it is requirement enough.
bool Amelioration::Check(Data& data) const
{
    return data.fabrication && data.fabrication->ameliorationAmount < limit;
}

bool Amelioration::EconomyStart(IProduction&, AI_Economy& economy)
{
    return economy.AmeliorationStart(*this);
}

void Amelioration::Begin(Data&) {}

void Amelioration::Cancel(Data& data)
{
    --data.fabrication->ameliorationAmount;
}

// The count was raised when it was queued and stays raised.
void Amelioration::Finish(Data& data)
{
    data.contender->abilitiesMethod->Call(Extends::RemoveSpace(Name), &data);
}

void Amelioration::Queue(Data& data)
{
    ++data.fabrication->ameliorationAmount;
}
