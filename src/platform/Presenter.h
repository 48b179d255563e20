#pragma once

#include "platform/SceneRenderer.h"
#include "platform/UIRenderer.h"

#include <string>

namespace engine
{
class Scene;
}

namespace platform
{
// Draws one frame of a scene: the main camera's view, then the canvases over it. Sets
// engine::Screen to the picture's size, so layouts and camera rays match it.
class Presenter
{
public:
    bool Initialise(std::string& error);
    // Into the framebuffer bound now. A scene without a camera shows an empty sky.
    void Draw(engine::Scene* scene, int width, int height);

    const SceneRenderer& Scene() const { return sceneRenderer; }
    // Where HUD icons find the templates whose models they show.
    void SetTemplates(TemplateLookup lookup) { uiRenderer.SetTemplates(std::move(lookup)); }

private:
    SceneRenderer sceneRenderer;
    UIRenderer uiRenderer;
};
}
