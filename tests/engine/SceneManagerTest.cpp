/*
 * Checks that a scene can be loaded at once or asked for between frames, and that the headless
 * driver returns when game time is frozen. Builders are registered under an index before they are
 * loaded; LoadNow switches immediately, while a request through AppServices::LoadScene takes
 * effect with the next frame the driver runs.
 */
#include "engine/AppServices.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

using engine::AppServices;
using engine::HeadlessDriver;
using engine::SceneManager;
using engine::Time;

TEST(SceneManagerTest, LoadRequestedDuringAFrameHappensAfterItAndRestartsTheClock)
{
    // The builder keeps a reference to this local, so scene 90 must not be built once the test has
    // returned.
    int builtMenus = 0;
    SceneManager::Register(90, [&](engine::Scene& scene) {
        ++builtMenus;
        scene.CreateObject("Menu");
    });
    SceneManager::Register(91, [](engine::Scene& scene) { scene.CreateObject("Battle"); });
    SceneManager scenes;
    ASSERT_TRUE(scenes.LoadNow(90));
    HeadlessDriver driver(scenes);
    driver.RunGameSeconds(2.0);
    EXPECT_NEAR(Time::time(), 2.0f, 0.02f);

    EXPECT_TRUE(AppServices::LoadScene(91));
    EXPECT_NE(scenes.Current()->Find("Menu"), nullptr); // not before the frame ends
    driver.RunFrames(1);
    EXPECT_EQ(scenes.CurrentIndex(), 91);
    EXPECT_NE(scenes.Current()->Find("Battle"), nullptr);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_FALSE(scenes.LoadNow(92)); // no builder: nothing changes
    EXPECT_FALSE(AppServices::LoadScene(92));
    driver.RunFrames(1);
    EXPECT_EQ(scenes.CurrentIndex(), 91);
    EXPECT_EQ(builtMenus, 1);
}

TEST(SceneManagerTest, FrozenGameDoesNotHangTheDriver)
{
    SceneManager::Register(93, [](engine::Scene&) {});
    SceneManager scenes;
    scenes.LoadNow(93);
    Time::SetTimeScale(0.0f);
    HeadlessDriver(scenes).RunGameSeconds(1.0);
    // The scale is global; left at zero it would freeze later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
}
