#pragma once

#include "core/Race.h"

#include <string>
#include <vector>

// Checks a loaded (not yet bound) catalogue for everything the binding and the computer
// opponent take on trust: names that resolve, index conventions, hero spells. One line
// "file: record: field: message" per problem.
class CatalogueValidator
{
public:
    CatalogueValidator() = delete;

    static void Validate(const Race& race, const std::string& file, std::vector<std::string>& problems);
    // Every race, and that each race's `id` is its place in the catalogue list.
    static void Validate(const std::vector<Race>& races, const std::vector<std::string>& files, std::vector<std::string>& problems);
    // Buildings, units, heroes, spells, abilities, ameliorations and improvements.
    static int RecordCount(const Race& race);

    static constexpr int mainBuildingIndex = 0;
    static constexpr int woodBuildingIndex = 1;
    static constexpr int foodBuildingIndex = 2;
    static constexpr int spellsPerHero = 4;
    static constexpr int buildListMaximum = 8; // buttons of the build panel
};
