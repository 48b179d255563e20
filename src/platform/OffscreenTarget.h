#pragma once

#include <cstdint>
#include <vector>

namespace platform
{
// A framebuffer of its own size with colour and depth, for pictures that do not depend on
// the window's size (screenshots, tests).
class OffscreenTarget
{
public:
    OffscreenTarget(int width, int height);
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    bool IsComplete() const { return complete; }
    void Bind() const;
    static void BindWindow();
    // The picture as RGBA rows from the top down.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width;
    int height;
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
    bool complete = false;
};
}
