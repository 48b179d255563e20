/*
 * Prices a side's heroes and reports their training to the side. Queue announces the hero with 1,
 * and Cancel and Finish both withdraw it with nullptr and -1.
 */
#include "core/Hero.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"

namespace
{
constexpr int firstHeroGold = 150;
constexpr float firstHeroTime = 10.0f;
}

BuildingInfo Hero::PriceForSide(bool sideHasHero) const
{
    if (sideHasHero)
        return buildingInfo;
    // Against a list price of 500, 200, 5 and 60 seconds, the first hero costs 150, 0 and 5 and
    // takes 10.
    return BuildingInfo(firstHeroGold, 0, buildingInfo.food, firstHeroTime);
}

BuildingInfo Hero::GetBuildingInfo(const Contender& contender) const
{
    // A dead hero counts for as long as its record stays in heroStat.
    return PriceForSide(!contender.heroStat.empty());
}

// One hero in training per side at a time, and a living hero is never trained twice; a dead
// one may come back.
bool Hero::Check(Data& data) const
{
    const Contender& contender = *data.contender;
    if (contender.HeroUncomplited)
        return false;
    for (const HeroStat& record : contender.heroStat)
        if (record.hero == this && record.data && !record.data->destruction)
            return false;
    return true;
}

void Hero::Cancel(Data& data)
{
    data.contender->HeroProduction(nullptr, -1);
}

void Hero::Finish(Data& data)
{
    Unit::Finish(data);
    data.contender->HeroProduction(nullptr, -1);
}

void Hero::Queue(Data& data)
{
    data.contender->HeroProduction(this, 1);
}

void Hero::CreateStart(Data& data)
{
    data.wizard->spellcaster->Beginning();
}
