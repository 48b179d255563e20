#include "engine/Random.h"

#include <cmath>
#include <random>

namespace engine
{
namespace
{
// An unseeded program plays differently each run; commands that must repeat pass a seed.
std::uint32_t StartSeed()
{
    try {
        return std::random_device{}();
    } catch (...) {
        return 5489u;
    }
}

std::mt19937& Generator()
{
    static std::mt19937 generator{StartSeed()};
    return generator;
}
}

void Random::Seed(std::uint32_t seed)
{
    Generator().seed(seed);
}

float Random::Value()
{
    // 24 bits fill a float's mantissa; dividing by the largest draw makes 1 reachable.
    constexpr double largestDraw = (1u << 24) - 1;
    return static_cast<float>((Generator()() >> 8) / largestDraw);
}

float Random::Range(float min, float max)
{
    // std::lerp hits both ends exactly and stays between them, where min + (max - min) * t
    // may round past max.
    return std::lerp(min, max, Value());
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Multiply-shift with rejection (Lemire): unbiased for every span up to 2^32 - 1.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::uint32_t rejectBelow = (0u - span) % span;
    std::uint64_t product = 0;
    do {
        product = static_cast<std::uint64_t>(Generator()()) * span;
    } while (static_cast<std::uint32_t>(product) < rejectBelow);
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}
}
