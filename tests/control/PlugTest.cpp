/*
 * Checks how the advertising component requests, shows and closes a full-screen advertisement,
 * using a fake SDK in place of the real one. The fixture installs the fake and the settings, and a
 * test then starts the component in a scene and asks for advertisements through Engine. Loading
 * and closing happen only when a test triggers them on the fake, so each stage can be checked
 * between frames. Network state, audio pause and the registered component are global, so the
 * fixture sets them before each test.
 */
#include "control/Plug.h"
#include "core/Engine.h"
#include "core/GameConfig.h"
#include "engine/AppServices.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "core/Sounds.h"
#include "support/FakeAdSdk.h"
#include "support/RecordingAudio.h"

#include <gtest/gtest.h>

using engine::AppServices;

namespace
{
class PlugTest : public ::testing::Test
{
protected:
    PlugTest()
    {
        auto owned = std::make_unique<FakeAdSdk>();
        // AppServices takes ownership below, so this raw pointer is valid only until the
        // destructor replaces the SDK with null.
        sdk = owned.get();
        AppServices::SetAdvertising(std::move(owned));
        AppServices::SetNetworkReachable(true);
        AppServices::PauseAudio(false);
        GameConfig::Shared().advertisingApplicationId = "app";
        GameConfig::Shared().interstitialAdUnitId = "full-screen";
        Engine::plug = nullptr;
    }
    ~PlugTest() override
    {
        AppServices::SetAdvertising(nullptr);
        AppServices::SetNetworkReachable(std::nullopt);
        AppServices::PauseAudio(false);
    }

    Plug& StartPlug()
    {
        Plug& plug = scene.CreateObject("Plug").AddComponent<Plug>();
        // One frame lets the component start; the tests expect the SDK to be initialized by the
        // time this returns.
        scene.Frame(0.02f);
        return plug;
    }

    engine::Scene scene;
    FakeAdSdk* sdk = nullptr;
};

TEST_F(PlugTest, InterstitialShowsOnceLoadedAndSilencesTheGameWhileOpen)
{
    StartPlug();
    EXPECT_EQ(sdk->initializedWith, std::vector<std::string>{"app"});
    // At scale zero game time stands still, so showing the advertisement must not depend on it
    // advancing.
    engine::Time::SetTimeScale(0.0f); // the end-of-match screen freezes the game
    ASSERT_TRUE(Engine::InterstitalShow());
    ASSERT_EQ(sdk->interstitials.size(), 1u);
    FakeAdSdk::Ad& ad = *sdk->interstitials[0];
    EXPECT_EQ(ad.loadedUnits, std::vector<std::string>{"full-screen"});
    // The request was accepted, but a frame before loading finishes must show nothing.
    scene.Frame(0.02f);
    EXPECT_EQ(ad.showCount, 0);
    ad.FinishLoading();
    scene.Frame(0.02f);
    EXPECT_EQ(ad.showCount, 1);
    EXPECT_TRUE(AppServices::IsAudioPaused());
    ad.Close();
    EXPECT_FALSE(AppServices::IsAudioPaused());
    engine::Time::SetTimeScale(1.0f);
}

// What the game asks to hear while the advertisement is open goes unheard; once it closes the
// game is heard again.
TEST_F(PlugTest, TheGameIsUnheardWhileAnAdvertisementIsOpen)
{
    RecordingAudio& audio = RecordingAudio::Install();
    StartPlug();
    ASSERT_TRUE(Engine::InterstitalShow());
    FakeAdSdk::Ad& ad = *sdk->interstitials[0];
    ad.FinishLoading();
    scene.Frame(0.02f);
    ASSERT_EQ(ad.showCount, 1);
    EXPECT_TRUE(audio.paused);
    Sounds::Everywhere(Sounds::victory);
    ad.Close();
    EXPECT_FALSE(audio.paused);
    Sounds::Everywhere(Sounds::click);
    // The request still reaches the audio layer, hence a count of 1 with 0 heard.
    EXPECT_EQ(audio.Count(Sounds::victory), 1);
    EXPECT_EQ(audio.HeardCount(Sounds::victory), 0);
    EXPECT_EQ(audio.HeardCount(Sounds::click), 1);
    RecordingAudio::Remove();
}

TEST_F(PlugTest, SecondMenuVisitKeepsTheFirstComponent)
{
    Plug& first = StartPlug();
    // The Ref tests false once its object is destroyed, which a plain reference could not report.
    engine::Ref<engine::GameObject> second(scene.CreateObject("Plug again"));
    second->AddComponent<Plug>();
    scene.Frame(0.02f);
    EXPECT_FALSE(second);
    EXPECT_EQ(Engine::plug.Get(), &first);
    EXPECT_EQ(sdk->initializedWith.size(), 1u);
}

TEST_F(PlugTest, NoAdvertisementWithoutNetworkOrComponent)
{
    EXPECT_FALSE(Engine::InterstitalShow()); // no component yet
    StartPlug();
    AppServices::SetNetworkReachable(false);
    EXPECT_FALSE(Engine::InterstitalShow());
    EXPECT_FALSE(Engine::RewardVideShow());
    // Covers both refusals: neither the missing component nor the missing network created an
    // interstitial.
    EXPECT_TRUE(sdk->interstitials.empty());
}
}
