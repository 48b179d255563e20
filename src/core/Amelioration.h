#pragma once

#include "core/CapabilityCommon.h"
#include "core/ProducibleRecord.h"

// An improvement of the producing building itself, repeatable up to `limit` per building.
class Amelioration : public ProducibleRecord<CapabilityCommon>
{
public:
    using InformationCommon::Check;

    bool Check(Data& data) const override;
    bool EconomyStart(IProduction& production, AI_Economy& economy) override;
    void Begin(Data& data) override;
    void Cancel(Data& data) override;
    void Finish(Data& data) override;
    void Queue(Data& data) override;

    int limit = 0; // allowed while the building's amelioration count, queued ones included, is below it
};
