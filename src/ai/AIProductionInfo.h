#pragma once

#include <array>
#include <string>
#include <vector>

// One computer profile: the production tree it works through, the odds of its unit
// categories and its army, gold and wood schedules (targets that apply once the tree progress
// reaches the matching time entry). Fixed once constructed.
class AIProductionInfo
{
public:
    AIProductionInfo(std::vector<int> armyLimitTarget, std::vector<int> armyLimitTime, std::vector<int> goldExtractionTarget,
                     std::vector<int> goldExtractionTime, std::vector<std::string> productionTree, std::vector<float> unitPreferences,
                     std::vector<int> woodExtractionTarget, std::vector<int> woodExtractionTime);

    const std::vector<int> armyLimitTarget;
    const std::vector<int> armyLimitTime;
    const std::vector<int> goldExtractionTarget;
    const std::vector<int> goldExtractionTime;
    const std::vector<std::string> productionTree;
    const std::vector<float> unitPreferences;
    const std::vector<int> woodExtractionTarget;
    const std::vector<int> woodExtractionTime;

    // The six profiles, indexed [race][aiType]: race 0 Humans, 1 Undead; type 0 Passive,
    // 1 Normal, 2 Aggressive.
    using Table = std::array<std::array<AIProductionInfo, 3>, 2>;
    static Table Profiles();
};
