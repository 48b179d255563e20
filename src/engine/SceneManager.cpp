/*
 * Swaps whole scenes by index and drives each frame. Load, also reached through AppServices, only
 * records an index. Frame steps the current scene, then the persistent one, and only then passes
 * the recorded index to LoadNow, which fills a fresh scene with the registered builder.
 */
#include "engine/SceneManager.h"

#include "engine/AppServices.h"
#include "engine/Time.h"

namespace engine
{
SceneManager::SceneManager()
{
    instance = this;
    AppServices::sceneLoader = [this](int index) { return Load(index); };
}

SceneManager::~SceneManager()
{
    scene.reset();
    AppServices::sceneLoader = nullptr;
    instance = nullptr;
}

std::map<int, SceneManager::Builder>& SceneManager::Builders()
{
    static std::map<int, Builder> builders;
    return builders;
}

bool SceneManager::Load(int index)
{
    if (!IsRegistered(index))
        return false;
    pending = index;
    return true;
}

bool SceneManager::LoadNow(int index)
{
    auto found = Builders().find(index);
    if (found == Builders().end())
        return false;
    scene.reset(); // the old scene's objects end before the new scene's wake up
    scene = std::make_unique<Scene>();
    persistent.RestartClock();
    currentIndex = index;
    found->second(*scene);
    return true;
}

void SceneManager::Frame(float frameTime, const std::function<void()>& render)
{
    Time::BeginFrame(frameTime);
    if (scene) {
        scene->MakeCurrent();
        scene->Step(render);
    }
    persistent.Step();
    if (pending >= 0) {
        const int index = pending;
        // Cleared before the load, so a request made by the builder itself survives and is served
        // at the end of the next frame.
        pending = -1;
        LoadNow(index);
    }
}
}
