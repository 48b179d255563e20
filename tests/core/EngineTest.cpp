#include "core/Engine.h"
#include "core/Info.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Time;

// A finished match (time scale 0) asks for the menu. A load that cannot happen must leave the
// game frozen on its result, not let it play on.
TEST(EngineTest, ASceneLoadThatCannotHappenLeavesTheFinishedMatchFrozen)
{
    constexpr int missing = 97, present = 98;
    engine::SceneManager::Register(present, [](engine::Scene& scene) { scene.CreateObject("Next"); });
    for (const bool withScenes : {false, true}) {
        std::unique_ptr<engine::SceneManager> scenes = withScenes ? std::make_unique<engine::SceneManager>() : nullptr;
        Time::SetTimeScale(0.0f);
        Info::gameEnd = true;
        Engine::scene = 1;
        Engine::SceneLoad(missing);
        EXPECT_EQ(Time::timeScale(), 0.0f) << withScenes;
        EXPECT_TRUE(Info::gameEnd) << withScenes;
        EXPECT_EQ(Engine::scene, 1) << withScenes;
    }

    engine::SceneManager scenes;
    Engine::SceneLoad(present);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Info::gameEnd);
    EXPECT_EQ(Engine::scene, present);
    scenes.Frame(1.0f / 60.0f);
    EXPECT_EQ(scenes.CurrentIndex(), present);
    Engine::scene = 0;
}
