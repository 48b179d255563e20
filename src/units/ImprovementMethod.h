#pragma once

#include "core/CapabilityCommon.h"
#include "core/ProducibleRecord.h"

#include <string>

class Data;

// The side's bookkeeping of researches, shared by improvements and researchable abilities: a
// name is in `uncomplited` while it is queued somewhere and in `complited` once done.
class ImprovementMethod
{
public:
    ImprovementMethod() = delete;

    static void Queue(Data& data, const std::string& Name);
    static void Cancel(Data& data, const std::string& Name); // one occurrence leaves the list
    // Neither being researched anywhere on the side nor done.
    static bool Check(Data& data, const std::string& Name);
    // Records the research as done and, with `message`, runs its result on the side's ability
    // executor (the operation named like it without blanks); then the record's own cancel hook
    // takes it out of the list of researches in progress.
    static void Finish(Data& data, ProducibleRecord<CapabilityCommon>& capability, bool message);
};
