/*
 * Checks the game's gateway to the platform: opening web addresses, loading scenes through a
 * replaceable callback, and advertising through a replaceable SDK. The callback and the SDK are
 * static state, so tests that set them put them back to null before they end.
 */
#include "engine/AppServices.h"

#include "support/FakeAdSdk.h"

#include <gtest/gtest.h>

using engine::AppServices;

TEST(AppServicesTest, OnlyWebAddressesAreOpened)
{
    struct Case
    {
        const char* address;
        bool openable;
    };
    // Accepted are http and https in either letter case, with something after the two slashes. A
    // blank or line break at any place refuses the whole address, as the cases with leading and
    // inner ones show.
    const Case cases[] = {
        {"https://example.org/support", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"https://", false},
        {"http:example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {" https://example.org", false},
        {"https://example.org --new-window", false},
        {"https://example.org\n/evil", false},
        {"httpsx://example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppServices::IsOpenableAddress(c.address), c.openable) << '"' << c.address << '"';
    // OpenURL applies the same rule itself, so callers need not check first.
    EXPECT_FALSE(AppServices::OpenURL("file:///etc/passwd"));
}

TEST(AppServicesTest, SceneLoadsGoToTheSceneManager)
{
    AppServices::sceneLoader = nullptr;
    EXPECT_FALSE(AppServices::LoadScene(1));

    int loaded = -1;
    // The return value is handed back to the caller of LoadScene, which is how an unknown index
    // becomes false.
    AppServices::sceneLoader = [&loaded](int index) {
        loaded = index;
        return index == 1;
    };
    EXPECT_TRUE(AppServices::LoadScene(1));
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(AppServices::LoadScene(0)); // the loader has no such scene
    // The callback holds a reference to the local `loaded`, so it must not outlive this test.
    AppServices::sceneLoader = nullptr;
}

TEST(AppServicesTest, DefaultAdvertisingNeverLoadsAnAd)
{
    // Null selects the built-in default, so callers get a working object and need no null check.
    AppServices::SetAdvertising(nullptr);
    engine::AdSdk& sdk = AppServices::Advertising();
    sdk.Initialize("application");
    const auto interstitial = sdk.CreateInterstitial();
    bool opened = false;
    // Would be set if Show opened an ad, even though none was loaded.
    interstitial->onOpening = [&opened] { opened = true; };
    interstitial->Load("unit");
    interstitial->Show();
    sdk.RewardedVideo().Load("reward");
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(sdk.RewardedVideo().IsLoaded());
    EXPECT_FALSE(opened);
    EXPECT_EQ(&sdk.RewardedVideo(), &AppServices::Advertising().RewardedVideo()); // one shared instance
}

TEST(AppServicesTest, AnInstalledSdkServesTheGame)
{
    auto fake = std::make_unique<FakeAdSdk>();
    // The plain pointer is taken before the move, which empties `fake`; it serves to look inside
    // the SDK once AppServices owns it.
    FakeAdSdk* installed = fake.get();
    AppServices::SetAdvertising(std::move(fake));
    AppServices::Advertising().Initialize("application");
    EXPECT_EQ(installed->initializedWith, std::vector<std::string>{"application"});
    AppServices::SetAdvertising(nullptr);
}
