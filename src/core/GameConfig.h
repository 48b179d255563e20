#pragma once

#include <string>
#include <vector>

// Identifiers and addresses that ship with a build rather than with the code: the advertising
// application and ad units, the supporter page and the help video (data/config.json).
class GameConfig
{
public:
    std::string advertisingApplicationId;
    std::string interstitialAdUnitId;
    std::string rewardedVideoAdUnitId;
    std::string supporterPageAddress;
    std::string helpVideoAddress;

    // Missing or broken values keep their previous (empty) text and add a problem line.
    bool Load(const std::string& file, std::vector<std::string>& problems);

    static GameConfig& Shared();
};
