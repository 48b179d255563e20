#pragma once

#include <functional>
#include <string>

namespace engine
{
// One advertisement of an advertising SDK: a full-screen interstitial or the rewarded video.
class Advertisement
{
public:
    virtual ~Advertisement() = default;

    // Starts loading for the ad unit with a default (empty) request; loading finishes later.
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> onOpening; // the SDK calls it when the ad covers the game
    std::function<void()> onClosed;  // the SDK calls it when the user has dismissed the ad
};
}
