#pragma once

#include "core/Ability.h"

// A hero's ability; its `id` is its index in the hero's spell list.
class Spell : public Ability
{
public:
    using InformationCommon::Check;

    bool Check(Data& data) const override;
    float AbilityRange(Data& data) const override;

    float levelBonus = 0.0f; // strength added per spell level
};
