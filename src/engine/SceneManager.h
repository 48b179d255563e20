#pragma once

#include "engine/Scene.h"

#include <functional>
#include <map>
#include <memory>

namespace engine
{
// Scenes by index: each index has a builder that fills a fresh scene. A load requested
// during a frame happens after that frame, so no object goes away mid-frame.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager(); // becomes the target of AppServices::LoadScene
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    static void Register(int index, Builder builder) { Builders()[index] = std::move(builder); }
    static bool IsRegistered(int index) { return Builders().count(index) > 0; }

    // Asks for a load after the current frame; false (and nothing asked) when the index has
    // no builder.
    bool Load(int index);
    bool LoadNow(int index);
    // Runs one frame of the current scene, then any load it asked for.
    void Frame(float frameTime, const std::function<void()>& render = {});

    Scene* Current() const { return scene.get(); }
    // Objects that outlive scene loads (the advertising component) live here; it is stepped
    // every frame after the current scene.
    Scene& Persistent() { return persistent; }
    static SceneManager* Instance() { return instance; }
    int CurrentIndex() const { return currentIndex; }

private:
    static std::map<int, Builder>& Builders();

    Scene persistent;
    std::unique_ptr<Scene> scene;
    static inline SceneManager* instance = nullptr;
    int currentIndex = -1;
    int pending = -1;
};
}
