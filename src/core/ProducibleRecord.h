#pragma once

#include "core/IProduction.h"
#include "core/InformationCommon.h"

// Joins a catalogue record to IProduction: a queue sees the record's own price, icon and
// identity, and every override of the record (a hero's side price) serves the queue as well.
template <class Record>
class ProducibleRecord : public Record, public IProduction
{
public:
    const BuildingInfo& GetBuildingInfo() const override { return Record::GetBuildingInfo(); }
    BuildingInfo GetBuildingInfo(const Contender& contender) const override { return Record::GetBuildingInfo(contender); }
    const std::string& GetIcon() const override { return Record::GetIcon(); }
    const InformationCommon& GetInformation() const override { return Record::GetInformation(); }
};
