/*
 * Gates and queues a side-wide research: availability needs both ImprovementMethod and the
 * inherited capability check to agree, and the queue hooks pass the record's Name or the record
 * itself on.
 */
#include "core/Improvement.h"

#include "units/ImprovementMethod.h"

bool Improvement::Check(Data& data) const
{
    return ImprovementMethod::Check(data, Name) && CapabilityCommon::Check(data);
}

void Improvement::Begin(Data&) {}

void Improvement::Cancel(Data& data)
{
    ImprovementMethod::Cancel(data, Name);
}

void Improvement::Finish(Data& data)
{
    ImprovementMethod::Finish(data, *this, true);
}

void Improvement::Queue(Data& data)
{
    ImprovementMethod::Queue(data, Name);
}
