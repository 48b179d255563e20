#include "core/StatisticCommon.h"

#include "core/Data.h"
#include "engine/Collider.h"

float StatisticCommon::CorpseSize(Data& data)
{
    return data.collider ? data.collider->Bounds().max().y : 0.0f;
}

void StatisticCommon::Create(Contender&, Vector3) {}

void StatisticCommon::End(Data&, Data*) {}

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
