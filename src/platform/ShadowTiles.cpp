#include "platform/ShadowTiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform
{
void ShadowTiles::Begin(const glm::mat4& viewProjection, int width, int height, float groundHeight, const glm::vec3& direction, float blur)
{
    this->viewProjection = viewProjection;
    pixels = glm::ivec2(std::max(width, 0), std::max(height, 0));
    tiles = (pixels + tileSize - 1) / tileSize;
    this->groundHeight = groundHeight;
    sunDirection = direction;
    shadowBlur = blur;
    marks.assign(static_cast<std::size_t>(tiles.x) * static_cast<std::size_t>(tiles.y), 0);
    allMarked = false;
}

void ShadowTiles::MarkAll()
{
    std::fill(marks.begin(), marks.end(), 1);
    allMarked = true;
}

glm::vec2 ShadowTiles::OnScreen(const glm::vec2& ground, bool& seen) const
{
    const glm::vec4 clip = viewProjection * glm::vec4(ground.x, groundHeight, ground.y, 1.0f);
    constexpr float nearest = 1e-4f;
    seen = clip.w > nearest;
    return seen ? (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(pixels) : glm::vec2(0.0f);
}

void ShadowTiles::MayShadow(const glm::mat4& placed)
{
    if (allMarked)
        return;
    if (-sunDirection.y < lowestSun) {
        MarkAll();
        return;
    }
    // The box's shadow on the ground is the box moved along the sun's rays until it lies flat,
    // which is linear: its centre lands at one point, and each of its half edges spans as far
    // as it does once moved so.
    const float lift = -sunDirection.y;
    const auto flattened = [this, lift](const glm::vec3& point) {
        return glm::vec2(point.x, point.z) + glm::vec2(sunDirection.x, sunDirection.z) * (point.y / lift);
    };
    const glm::vec2 landing = flattened(glm::vec3(placed[3]) - glm::vec3(0.0f, groundHeight, 0.0f));
    const glm::vec2 half =
        0.5f * (glm::abs(flattened(glm::vec3(placed[0]))) + glm::abs(flattened(glm::vec3(placed[1]))) + glm::abs(flattened(glm::vec3(placed[2])))) +
        shadowBlur;
    // A rectangle on the ground shows within the corners' bounds on screen, unless part of it
    // lies behind the eye: then it may show anywhere.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec2 corner : {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f), glm::vec2(-1.0f, 1.0f), glm::vec2(1.0f, 1.0f)}) {
        bool seen = false;
        const glm::vec2 at = OnScreen(landing + corner * half, seen);
        if (!seen) {
            MarkAll();
            return;
        }
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    if (high.x < 0.0f || high.y < 0.0f || low.x >= static_cast<float>(pixels.x) || low.y >= static_cast<float>(pixels.y))
        return;
    const glm::ivec2 first(glm::max(glm::vec2(0.0f), glm::floor(low / static_cast<float>(tileSize))));
    const glm::ivec2 last = glm::min(tiles - 1, glm::ivec2(glm::floor(high / static_cast<float>(tileSize))));
    for (int row = first.y; row <= last.y; ++row) {
        const auto start = marks.begin() + static_cast<std::ptrdiff_t>(row) * tiles.x;
        std::fill(start + first.x, start + last.x + 1, 1);
    }
}

void ShadowTiles::Split()
{
    Gather(true, shadowed);
    Gather(false, sunlit);
}

void ShadowTiles::Gather(bool marked, std::vector<glm::ivec4>& rectangles) const
{
    // Runs of a row's tiles, each joined to the run of the same span in the row below: in
    // tiles, lowest x and y, then highest x and y, past the end.
    rectangles.clear();
    for (int row = 0; row < tiles.y; ++row) {
        const unsigned char* flags = marks.data() + static_cast<std::ptrdiff_t>(row) * tiles.x;
        for (int column = 0; column < tiles.x;) {
            if ((flags[column] != 0) != marked) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < tiles.x && (flags[column] != 0) == marked)
                ++column;
            const auto below = std::find_if(rectangles.begin(), rectangles.end(),
                                            [&](const glm::ivec4& r) { return r.x == first && r.z == column && r.w == row; });
            if (below != rectangles.end())
                below->w = row + 1;
            else
                rectangles.emplace_back(first, row, column, row + 1);
        }
    }
    for (glm::ivec4& r : rectangles) {
        const glm::ivec2 low = glm::ivec2(r.x, r.y) * tileSize;
        const glm::ivec2 high = glm::min(glm::ivec2(r.z, r.w) * tileSize, pixels);
        r = glm::ivec4(low, high - low);
    }
}
}
