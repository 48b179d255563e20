#pragma once

#include "core/CapabilityCommon.h"

// The hero-level command: available while the hero has unspent level points.
class HeroUpgrade : public CapabilityCommon
{
public:
    using InformationCommon::Check;

    bool Check(Data& data) const override;
};
