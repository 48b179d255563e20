/*
 * Hands out advertisements that ignore Load and Show: a new one for each interstitial request, one
 * kept for the rewarded video.
 */
#include "engine/NullAdSdk.h"

namespace engine
{
namespace
{
class NeverLoadedAdvertisement : public Advertisement
{
public:
    void Load(const std::string&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};
}

NullAdSdk::NullAdSdk() : rewardedVideo(std::make_shared<NeverLoadedAdvertisement>()) {}

std::shared_ptr<Advertisement> NullAdSdk::CreateInterstitial()
{
    return std::make_shared<NeverLoadedAdvertisement>();
}
}
