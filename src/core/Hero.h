#pragma once

#include "core/Spell.h"
#include "core/Unit.h"

#include <vector>

// A hero type: a unit with spells, at most one alive per side.
class Hero : public Unit
{
public:
    using InformationCommon::Check;
    using Unit::GetBuildingInfo;

    // The side's price: its first hero is cheap and quick, every later one pays the list price.
    BuildingInfo PriceForSide(bool sideHasHero) const;
    BuildingInfo GetBuildingInfo(const Contender& contender) const override;
    bool Check(Data& data) const override;
    void Cancel(Data& data) override;
    void Finish(Data& data) override;
    void Queue(Data& data) override;
    void CreateStart(Data& data) override;

    std::vector<Spell> spell; // the first four are its command list
};
