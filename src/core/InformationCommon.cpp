/*
 * Gives catalogue records their default answers about price, icon and requirements. Check(Data)
 * passes the entity's side to Check(Contender), which hands RequirementsMet a question to ask that
 * side about one name at a time.
 */
#include "core/InformationCommon.h"

#include "core/Contender.h"
#include "core/Data.h"

const BuildingInfo& InformationCommon::GetBuildingInfo() const
{
    return buildingInfo;
}

// The base price ignores the side; a record whose price depends on it has to override this.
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

bool InformationCommon::Check(const Contender& contender) const
{
    return RequirementsMet([&contender](const std::string& name) { return contender.IsProduced(name); });
}

bool InformationCommon::Check(Data& data) const
{
    return Check(*data.contender);
}

// An empty requirement list is met by everyone.
bool InformationCommon::RequirementsMet(const std::function<bool(const std::string&)>& isProduced) const
{
    for (const std::string& name : requirement)
        if (!isProduced(name))
            return false;
    return true;
}
