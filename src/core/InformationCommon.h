#pragma once

#include "core/BuildingInfo.h"

#include <functional>
#include <string>
#include <vector>

class Contender;
class Data;

// Base of every catalogue record: what it is called, what it costs and what it needs.
class InformationCommon
{
public:
    virtual ~InformationCommon() = default;

    virtual const BuildingInfo& GetBuildingInfo() const;
    virtual BuildingInfo GetBuildingInfo(const Contender& contender) const;
    virtual const std::string& GetIcon() const;
    virtual const InformationCommon& GetInformation() const;
    // Every requirement is among the side's completed names. Asks the side, so it is defined
    // beside Contender.
    bool Check(const Contender& contender) const;
    virtual bool Check(Data& data) const;

    // The requirement loop behind Check(Contender): stops at the first name not produced.
    bool RequirementsMet(const std::function<bool(const std::string&)>& isProduced) const;

    std::string Name;                    // display name and the key every name list refers to
    int id = 0;                          // index in its race array (heroes, race abilities) or spell index
    std::string iconName;                // sprite of command buttons and queue slots
    BuildingInfo buildingInfo;           // cost and production time
    std::vector<std::string> requirement; // buildings and researches the side must have completed
};
