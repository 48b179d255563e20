#include "core/Hero.h"

#include "core/Contender.h"

namespace
{
constexpr int firstHeroGold = 150;
constexpr float firstHeroTime = 10.0f;
}

BuildingInfo Hero::PriceForSide(bool sideHasHero) const
{
    if (sideHasHero)
        return buildingInfo;
    return BuildingInfo(firstHeroGold, 0, buildingInfo.food, firstHeroTime);
}

BuildingInfo Hero::GetBuildingInfo(const Contender& contender) const
{
    return PriceForSide(!contender.heroStat.empty());
}

bool Hero::Check(Data& data) const
{
    return Unit::Check(data);
}

void Hero::Cancel(Data&) {}

void Hero::Finish(Data&) {}

void Hero::Queue(Data&) {}

void Hero::CreateStart(Data&) {}
