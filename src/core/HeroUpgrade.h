#pragma once

#include "core/CapabilityCommon.h"

// The hero-level command: available while the hero has unspent level points. No command list
// offers it: level points are counted but there is nothing yet to spend them on, and a button
// that does nothing would only mislead.
class HeroUpgrade : public CapabilityCommon
{
public:
    using InformationCommon::Check;

    bool Check(Data& data) const override;
};
