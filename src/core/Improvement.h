/*
 * Declares the research record; the using line keeps Check(Contender) visible, which the override
 * of Check(Data) would otherwise hide by name.
 */
#pragma once

#include "core/CapabilityCommon.h"
#include "core/ProducibleRecord.h"

// A side-wide research, done once per side.
class Improvement : public ProducibleRecord<CapabilityCommon>
{
public:
    using InformationCommon::Check;

    bool Check(Data& data) const override;
    void Begin(Data& data) override;
    void Cancel(Data& data) override;
    void Finish(Data& data) override;
    void Queue(Data& data) override;
};
