#include "core/Improvement.h"

bool Improvement::Check(Data& data) const
{
    return CapabilityCommon::Check(data);
}

void Improvement::Begin(Data&) {}

void Improvement::Cancel(Data&) {}

void Improvement::Finish(Data&) {}

void Improvement::Queue(Data&) {}
