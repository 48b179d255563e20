#pragma once

#include <cstdint>

namespace engine
{
// The one engine-wide random generator. Draws are mapped from the raw 32-bit stream by our
// own arithmetic rather than the standard distributions, whose results differ between
// standard libraries, so a seed replays the same battle with any toolchain.
class Random
{
public:
    static void Seed(std::uint32_t seed);
    static float Value();                      // uniform in [0, 1], both ends included
    static float Range(float min, float max);  // uniform between min and max, both ends included
    static int Range(int min, int max);        // uniform in [min, max); min when max <= min
};
}
