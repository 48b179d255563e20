/*
 * Holds the computer sides' build orders and schedules as literal data and hands them out as one
 * table. The economy planner copies a profile's schedules and uses up its copies, so the profile
 * stays unchanged. Entries are found by position alone, so reordering them changes which side
 * plays what.
 */
#include "ai/AIProductionInfo.h"

#include <utility>

// Lists are taken by value and moved in, but the fields are const, so moving a finished profile
// still copies them.
AIProductionInfo::AIProductionInfo(std::vector<int> armyLimitTarget, std::vector<int> armyLimitTime, std::vector<int> goldExtractionTarget,
                                   std::vector<int> goldExtractionTime, std::vector<std::string> productionTree, std::vector<float> unitPreferences,
                                   std::vector<int> woodExtractionTarget, std::vector<int> woodExtractionTime)
    : armyLimitTarget(std::move(armyLimitTarget)), armyLimitTime(std::move(armyLimitTime)), goldExtractionTarget(std::move(goldExtractionTarget)),
      goldExtractionTime(std::move(goldExtractionTime)), productionTree(std::move(productionTree)), unitPreferences(std::move(unitPreferences)),
      woodExtractionTarget(std::move(woodExtractionTarget)), woodExtractionTime(std::move(woodExtractionTime))
{
}

AIProductionInfo::Table AIProductionInfo::Profiles()
{
    // Arguments in constructor order: army target, army time, gold target, gold time, tree,
    // unit weights, wood target, wood time.
    return {{
        {{
            AIProductionInfo({0, 80}, {0, 13}, {6, 12}, {0, 3},
                             {"Guard Tower", "Guard Tower", "Barracks", "Blacksmith", "Guard Tower", "Workshop", "Tower", "Barracks", "Fortress", "Workshop"},
                             {0.25f, 0.25f, 0.0f, 0.2f, 0.3f, 0.0f}, {3, 4}, {0, 1}),
            AIProductionInfo({0, 40, 80}, {0, 4, 5}, {3, 6, 12}, {0, 1, 4},
                             {"Barracks", "Blacksmith", "Barracks", "Workshop", "Guard Tower", "Fortress", "Guard Tower", "Guard Tower"},
                             {0.3f, 0.3f, 0.0f, 0.2f, 0.2f, 0.0f}, {0, 3, 4}, {0, 1, 4}),
            AIProductionInfo({0, 30, 80}, {0, 3, 5}, {3, 6, 12}, {0, 1, 5}, {"Barracks", "Barracks", "Blacksmith", "Barracks", "Guard Tower", "Guard Tower"},
                             {0.3f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f}, {1, 3, 4}, {0, 1, 5}),
        }},
        {{
            AIProductionInfo({0, 80}, {0, 13}, {6, 12}, {0, 1},
                             {"Ziggurat", "Ghost Tower", "Boneyard", "Ghost Tower", "Ghost Tower", "Crypt", "Slaughterhouse", "Halls Of The Dead", "Boneyard",
                              "Boneyard", "Boneyard"},
                             {0.25f, 0.25f, 0.0f, 0.2f, 0.3f}, {1, 3}, {0, 1}),
            AIProductionInfo({0, 15, 40, 80}, {0, 3, 6, 8}, {4, 6, 12}, {0, 1, 3},
                             {"Boneyard", "Crypt", "Boneyard", "Slaughterhouse", "Boneyard", "Halls Of The Dead", "Boneyard", "Slaughterhouse"},
                             {0.25f, 0.3f, 0.0f, 0.2f, 0.25f}, {0, 1, 3}, {0, 1, 4}),
            AIProductionInfo({0, 14, 30}, {0, 2, 3}, {4, 6}, {0, 2}, {"Boneyard", "Boneyard", "Crypt", "Boneyard"}, {0.3f, 0.7f, 0.0f, 0.0f, 0.0f},
                             {0, 1, 2}, {0, 2, 3}),
        }},
    }};
}
