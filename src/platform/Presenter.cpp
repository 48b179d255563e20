/*
 * Draws a frame in two layers: the scene through its main camera, or a plain clear without one,
 * then the UI on top in both cases.
 */
#include "platform/Presenter.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

#include <epoxy/gl.h>

namespace platform
{
bool Presenter::Initialise(std::string& error)
{
    // The UI renderer uses the scene renderer's atlas, so the order matters; a failure of the
    // first skips the second.
    return sceneRenderer.Initialise(error) && uiRenderer.Initialise(sceneRenderer.Atlas(), error);
}

void Presenter::Draw(engine::Scene* scene, int width, int height)
{
    engine::Screen::SetSize(width, height);
    const engine::Camera* camera = scene ? engine::Camera::main() : nullptr;
    if (camera)
        sceneRenderer.Render(*scene, *camera, width, height);
    else {
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    uiRenderer.Render(width, height);
}
}
