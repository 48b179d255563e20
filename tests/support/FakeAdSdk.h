#pragma once

#include "engine/AdSdk.h"

#include <memory>
#include <string>
#include <vector>

// An advertising SDK that tests drive by hand: they finish loading and close ads, and read
// what the game asked for.
class FakeAdSdk : public engine::AdSdk
{
public:
    class Ad : public engine::Advertisement
    {
    public:
        void Load(const std::string& adUnitId) override;
        bool IsLoaded() const override { return loaded; }
        void Show() override; // opens the ad when it is loaded, as an SDK does

        void FinishLoading() { loaded = true; }
        void Close();     // the user dismisses the open ad
        bool IsOpen() const { return open; }

        std::vector<std::string> loadedUnits; // ad-unit identifier of each Load call
        int showCount = 0;

    private:
        bool loaded = false;
        bool open = false;
    };

    void Initialize(const std::string& applicationId) override { initializedWith.push_back(applicationId); }
    std::shared_ptr<engine::Advertisement> CreateInterstitial() override;
    engine::Advertisement& RewardedVideo() override { return rewardedVideo; }

    std::vector<std::string> initializedWith;          // application identifier of each Initialize call
    std::vector<std::shared_ptr<Ad>> interstitials;    // every interstitial created, oldest first
    Ad rewardedVideo;
};
