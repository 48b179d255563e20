#include "core/InformationCommon.h"

const BuildingInfo& InformationCommon::GetBuildingInfo() const
{
    return buildingInfo;
}

BuildingInfo InformationCommon::GetBuildingInfo(const Contender&) const
{
    return buildingInfo;
}

const std::string& InformationCommon::GetIcon() const
{
    return iconName;
}

const InformationCommon& InformationCommon::GetInformation() const
{
    return *this;
}

bool InformationCommon::Check(Data&) const
{
    return false;
}

bool InformationCommon::RequirementsMet(const std::function<bool(const std::string&)>& isProduced) const
{
    for (const std::string& name : requirement)
        if (!isProduced(name))
            return false;
    return true;
}
