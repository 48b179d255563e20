#pragma once

#include "engine/AdSdk.h"

namespace engine
{
// The SDK of a build without an advertising SDK: no advertisement ever finishes loading, so
// none is ever shown and the game is never interrupted.
class NullAdSdk : public AdSdk
{
public:
    NullAdSdk();

    void Initialize(const std::string&) override {}
    std::shared_ptr<Advertisement> CreateInterstitial() override;
    Advertisement& RewardedVideo() override { return *rewardedVideo; }

private:
    std::shared_ptr<Advertisement> rewardedVideo;
};
}
