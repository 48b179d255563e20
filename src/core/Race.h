#pragma once

#include "core/Ability.h"
#include "core/Amelioration.h"
#include "core/Building.h"
#include "core/Hero.h"
#include "core/Improvement.h"
#include "core/Production.h"
#include "core/Unit.h"
#include "core/UnitCategory.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine { class GameObject; }

// A playable race's catalogue. Bound command lists point into these arrays, so a bound race
// is neither resized nor copied.
class Race
{
public:
    std::string Name; // "Undead" marks the race that uses rotten soil
    int id = 0;
    std::vector<Building> building; // entry 0 the main building
    std::vector<Hero> hero;
    std::vector<Unit> unit;
    std::vector<Ability> ability;
    std::vector<Amelioration> amelioration;
    std::vector<Improvement> improvement;
    std::vector<UnitCategory> aiUnitCategory;
    std::string buildingFieldName;  // building-site template used while placing and raising
    engine::GameObject* buildingField = nullptr; // that template; it lives in the template library for the whole process
    std::vector<int> constructionId; // indexes into `building` of the build list

    // Derived by the catalogue binding.
    std::vector<Production> production; // one wrapper per producible record
    std::vector<Building*> construction;
    std::unordered_map<const Amelioration*, std::vector<Building*>> ameliorationBuilding;
    std::unordered_map<const IProduction*, Building*> productionBuilding;
};
