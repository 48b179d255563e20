#include "core/StatisticCommon.h"

#include "core/Data.h"
#include "engine/Collider.h"
#include "units/Fabrication.h"

float StatisticCommon::CorpseSize(Data& data)
{
    return data.collider ? data.collider->Bounds().max().y : 0.0f;
}

void StatisticCommon::Create(Contender&, Vector3) {}

// An entity that leaves while it still produces gives its orders back: a corpse pile killed
// under its unit returns the payment and the food, which would otherwise stay in use for good.
void StatisticCommon::End(Data& data, Data*)
{
    if (data.fabrication)
        data.fabrication->ProductionRefund();
}

float StatisticCommon::FieldSize() const
{
    return size;
}

float StatisticCommon::SizeMultiplier() const
{
    return 1.0f;
}

IProduction* StatisticCommon::EconomyNecessary(AI_Economy&)
{
    return nullptr;
}

bool StatisticCommon::EconomyStart(IProduction&, AI_Economy&)
{
    return false;
}

void StatisticCommon::Begin(Data&) {}

void StatisticCommon::Cancel(Data&) {}

void StatisticCommon::Finish(Data&) {}

void StatisticCommon::Queue(Data&) {}
