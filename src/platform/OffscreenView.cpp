/*
 * Opens a window that is not shown, a presenter and an off-screen target, in that order, then
 * draws scenes into the target. Draw needs a successful Open first, because only Open makes the
 * target.
 */
#include "platform/OffscreenView.h"

#include "engine/Screen.h"

#include <epoxy/gl.h>

namespace platform
{
bool OffscreenView::Open(int pictureWidth, int pictureHeight, std::string& error)
{
    if (!window.Open("Rotsoil", 64, 64, true, error) || !presenter.Initialise(error))
        return false;
    target = std::make_unique<OffscreenTarget>(pictureWidth, pictureHeight);
    if (!target->IsComplete()) {
        error = "cannot make an off-screen picture of " + std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight);
        return false;
    }
    width = pictureWidth;
    height = pictureHeight;
    engine::Screen::SetSize(width, height);
    return true;
}

void OffscreenView::Draw(engine::Scene* scene)
{
    // The presenter draws into whichever framebuffer is bound, so this comes first.
    target->Bind();
    presenter.Draw(scene, width, height);
}

void OffscreenView::Finish() { glFinish(); }
}
