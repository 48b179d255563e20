#pragma once

namespace engine
{
// Size of the picture in pixels: the window's drawable area, or the off-screen target.
// Screen points have their origin at the lower left corner, y growing upwards.
class Screen
{
public:
    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    static void SetSize(int width, int height)
    {
        screenWidth = width > 0 ? width : 1;
        screenHeight = height > 0 ? height : 1;
    }

private:
    static inline int screenWidth = 1920;
    static inline int screenHeight = 1080;
};
}
