#include "support/FakeAdSdk.h"

void FakeAdSdk::Ad::Load(const std::string& adUnitId)
{
    loadedUnits.push_back(adUnitId);
}

void FakeAdSdk::Ad::Show()
{
    ++showCount;
    if (!loaded || open)
        return;
    open = true;
    if (onOpening)
        onOpening();
}

void FakeAdSdk::Ad::Close()
{
    if (!open)
        return;
    open = false;
    loaded = false; // a shown ad is used up; the next show needs a new load
    if (onClosed)
        onClosed();
}

std::shared_ptr<engine::Advertisement> FakeAdSdk::CreateInterstitial()
{
    interstitials.push_back(std::make_shared<Ad>());
    return interstitials.back();
}
