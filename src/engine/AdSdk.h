#pragma once

#include "engine/Advertisement.h"

#include <memory>
#include <string>

namespace engine
{
// The advertising SDK as the game sees it. Ads are loaded and shown on the main thread; an
// SDK that works on threads of its own calls the ads' events back on the main thread.
class AdSdk
{
public:
    virtual ~AdSdk() = default;

    virtual void Initialize(const std::string& applicationId) = 0;
    // A new interstitial for each request.
    virtual std::shared_ptr<Advertisement> CreateInterstitial() = 0;
    // The SDK's single shared rewarded video.
    virtual Advertisement& RewardedVideo() = 0;
};
}
