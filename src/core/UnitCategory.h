#pragma once

#include <string>
#include <vector>

class IProduction;

// One of a race's unit groups that the computer opponent draws from.
class UnitCategory
{
public:
    std::vector<std::string> name;         // unit names
    std::vector<IProduction*> production;  // bound: the race's units of those names; nullptr slots at the end for names without one
};
