/*
 * Opens a real window on a scene of one camera and one canvas, resizes it through SDL, and checks
 * that the driver's next frame passes the new size on to the screen, the camera and the canvas.
 */
#include "platform/Window.h"
#include "platform/WindowDriver.h"
#include "support/DisplayNeeded.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

// A person drags the window's edge: the next frame's picture, camera and HUD scale follow.
TEST(WindowTest, AResizedWindowResizesThePictureTheCameraAndTheHud)
{
    platform::Window window;
    std::string error;
    if (!window.Open("resize test", 320, 180, true, error))
        GTEST_SKIP() << DisplayNeeded::SkipReason(error);
    EXPECT_TRUE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE);
    constexpr int testScene = 94;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    // Loading the scene runs this builder, which fills the two pointers used below.
    engine::SceneManager::Register(testScene, [&](engine::Scene& scene) {
        camera = &scene.CreateObject("Camera").AddComponent<engine::Camera>();
        canvas = &scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    });
    engine::SceneManager scenes;
    ASSERT_TRUE(scenes.LoadNow(testScene));
    platform::WindowDriver driver(scenes, window);
    ASSERT_TRUE(driver.Initialise(error)) << error;

    ASSERT_TRUE(driver.Frame(1.0f / 60.0f));
    int width = 0, height = 0;
    // Asks for the drawable size, since it can differ from the requested size on dense displays.
    window.DrawableSize(width, height);
    EXPECT_EQ(engine::Screen::width(), width);
    EXPECT_NEAR(camera->aspect(), 16.0f / 9.0f, 0.02f);
    const float scale = canvas->scaleFactor();

    // Only the width doubles, so the aspect goes from 16:9 to 32:9.
    SDL_SetWindowSize(window.Handle(), 640, 180);
    ASSERT_TRUE(driver.Frame(1.0f / 60.0f));
    window.DrawableSize(width, height);
    EXPECT_EQ(engine::Screen::width(), width);
    EXPECT_EQ(engine::Screen::height(), height);
    EXPECT_NEAR(camera->aspect(), 32.0f / 9.0f, 0.04f);
    EXPECT_NEAR(canvas->scaleFactor(), scale * 2.0f, scale * 0.05f); // the layout fits the width
    // The screen size is static and would carry over into later tests.
    engine::Screen::SetSize(1920, 1080);
}
