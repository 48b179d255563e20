#pragma once

#include "engine/Advertisement.h"
#include "engine/Component.h"

#include <memory>
#include <string>

// The one advertising component of the program: loads and shows full-screen and rewarded
// video advertisements, keeping the game silent while one is open.
class Plug : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Plug>& c) { c.Name("Plug"); }

    void Start() override;

    void Interstital();
    void RewardVideo();
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    std::string adUnitId; // interstitial ad unit, from the settings
    std::string rewardId; // rewarded video ad unit, from the settings

private:
    static engine::Routine CheckingInterstital(std::shared_ptr<engine::Advertisement> interstitial);
    static engine::Routine CheckingReward(engine::Advertisement* rewardVideo);
    void Subscribe(engine::Advertisement& advertisement);
};
