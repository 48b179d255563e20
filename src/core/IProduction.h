#pragma once

#include "core/BuildingInfo.h"
#include "core/IEconomy.h"

#include <string>

class Contender;
class Data;
class InformationCommon;

// Anything a building can queue. IEconomy is a virtual base because ability-like records
// reach it both as a command entry and as something producible.
class IProduction : public virtual IEconomy
{
public:
    virtual const BuildingInfo& GetBuildingInfo() const = 0;                    // list price
    virtual BuildingInfo GetBuildingInfo(const Contender& contender) const = 0; // what this side pays
    virtual const std::string& GetIcon() const = 0;
    virtual const InformationCommon& GetInformation() const = 0;
    virtual void Begin(Data& data) = 0;  // reached the head of building `data`'s queue
    virtual void Cancel(Data& data) = 0; // removed from the queue
    virtual void Finish(Data& data) = 0; // production completed
    virtual void Queue(Data& data) = 0;  // appended to the queue
};
