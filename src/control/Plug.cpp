/*
 * Loads advertisements and shows them once they are ready, with the audio paused while one is
 * open. Start has to run first, since it initialises the SDK and fills the unit ids that the two
 * requests pass to Load. A request subscribes, loads and then starts a routine that waits for
 * IsLoaded.
 */
#include "control/Plug.h"

#include "control/MainMenu.h"
#include "core/Engine.h"
#include "core/GameConfig.h"
#include "core/Info.h"
#include "engine/AdSdk.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"

#include <utility>

void Plug::Start()
{
    if (Engine::plug && Engine::plug.Get() != this) {
        engine::GameObject::Destroy(gameObject()); // the menu was entered again
        return;
    }
    Engine::plug = this;
    const GameConfig& config = GameConfig::Shared();
    adUnitId = config.interstitialAdUnitId;
    rewardId = config.rewardedVideoAdUnitId;
    engine::AppServices::Advertising().Initialize(config.advertisingApplicationId);
}

void Plug::Subscribe(engine::Advertisement& advertisement)
{
    // The handlers test a Ref because the advertisement may outlive this component. They are
    // assigned, not added, so subscribing again to the single rewarded video replaces them.
    engine::Ref<Plug> self(this);
    advertisement.onOpening = [self] {
        if (self)
            self->HandleOnAdOpened();
    };
    advertisement.onClosed = [self] {
        if (self)
            self->HandleOnAdClosed();
    };
}

void Plug::Interstital()
{
    std::shared_ptr<engine::Advertisement> interstitial = engine::AppServices::Advertising().CreateInterstitial();
    Subscribe(*interstitial);
    interstitial->Load(adUnitId);
    StartRoutine("CheckingInterstital", CheckingInterstital(std::move(interstitial)));
}

void Plug::RewardVideo()
{
    engine::Advertisement& rewardVideo = engine::AppServices::Advertising().RewardedVideo();
    Subscribe(rewardVideo);
    rewardVideo.Load(rewardId);
    StartRoutine("CheckingReward", CheckingReward(&rewardVideo));
}

void Plug::HandleOnAdOpened() { engine::AppServices::PauseAudio(true); }

void Plug::HandleOnAdClosed() { engine::AppServices::PauseAudio(false); }

engine::Routine Plug::CheckingInterstital(std::shared_ptr<engine::Advertisement> interstitial)
{
    // The routine's own shared pointer keeps the advertisement alive during the wait, so a raw
    // pointer is enough for the lambda.
    engine::Advertisement* advertisement = interstitial.get();
    co_await engine::WaitWhile([advertisement] { return !advertisement->IsLoaded(); });
    interstitial->Show();
}

// The rewarded video is the SDK's single instance, which lives as long as the SDK.
engine::Routine Plug::CheckingReward(engine::Advertisement* rewardVideo)
{
    co_await engine::WaitWhile([rewardVideo] { return !rewardVideo->IsLoaded(); });
    rewardVideo->Show();
    // The menu is called right after Show comes back, without waiting for onClosed.
    if (Info::menu)
        Info::menu->Return();
}
