#pragma once

#include "platform/OffscreenTarget.h"
#include "platform/Presenter.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Scene;
}

namespace platform
{
// Draws scenes into a picture of a fixed size, without showing a window: for screenshots,
// render tests and measurements. It needs a display all the same (a virtual one will do).
class OffscreenView
{
public:
    // False with the reason in `error` when no display or no OpenGL 3.3 can be had.
    bool Open(int width, int height, std::string& error);
    // Draws the scene's frame into the picture (a frame's render point calls this).
    void Draw(engine::Scene* scene);
    // Waits until the picture is drawn, so the time spent drawing is measured where it belongs.
    static void Finish();
    // Rows from the top down, four bytes a pixel (RGBA).
    void ReadPixels(std::vector<std::uint8_t>& rgba) const { target->ReadPixels(rgba); }

    int Width() const { return width; }
    int Height() const { return height; }
    const Presenter& Painter() const { return presenter; }
    Presenter& Painter() { return presenter; }

private:
    Window window;
    Presenter presenter;
    std::unique_ptr<OffscreenTarget> target;
    int width = 0;
    int height = 0;
};
}
