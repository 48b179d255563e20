/*
 * Fills five texts from one JSON file. Each key is judged on its own, so a bad entry does not keep
 * the others from being read.
 */
#include "core/GameConfig.h"

#include "core/DataProblem.h"
#include "core/JsonFile.h"

#include <utility>

bool GameConfig::Load(const std::string& file, std::vector<std::string>& problems)
{
    nlohmann::json data;
    if (!JsonFile::Read(file, "config", data, problems))
        return false;
    // The list may already hold earlier problems, so only its growth counts.
    const std::size_t before = problems.size();
    const std::pair<const char*, std::string*> entries[] = {
        {"advertisingApplicationId", &advertisingApplicationId},
        {"interstitialAdUnitId", &interstitialAdUnitId},
        {"rewardedVideoAdUnitId", &rewardedVideoAdUnitId},
        {"supporterPageAddress", &supporterPageAddress},
        {"helpVideoAddress", &helpVideoAddress},
    };
    for (const auto& [key, value] : entries) {
        // The object test comes first: a root that is an array or a number reports all five keys
        // as missing.
        if (!data.is_object() || !data.contains(key))
            problems.push_back(DataProblem::Line(file, "config", key, "missing"));
        else if (!data[key].is_string())
            problems.push_back(DataProblem::Line(file, "config", key, "expected a text"));
        else
            *value = data[key].get<std::string>();
    }
    return problems.size() == before;
}

GameConfig& GameConfig::Shared()
{
    static GameConfig config;
    return config;
}
