/*
 * Draws seven white shapes side by side into a strip of 64-pixel cells, with the shape held in
 * alpha, and uploads it as one texture. The position of a name in `names` is at once its case in
 * Coverage and its cell in the strip, so the two must keep the same order. Find turns that
 * position into texture coordinates.
 */
#include "platform/SpriteAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform
{
namespace
{
constexpr int cell = 64;
constexpr std::array<const char*, 7> names{"square", "circle", "ring", "soft", "rounded", "frame", "diamond"};
constexpr int cells = static_cast<int>(names.size());
constexpr int atlasWidth = cell * 8;

// Coverage of one sprite at a point of its cell, x and y in -1..1.
float Coverage(int sprite, float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float edge = 2.0f / cell; // one pixel, for soft edges
    // Takes a signed distance, negative inside the shape: half a pixel inside gives 1, the outline
    // itself 0.5, half a pixel outside 0.
    const auto inside = [edge](float distance) { return std::clamp(0.5f - distance / edge, 0.0f, 1.0f); };
    switch (sprite) {
    case 0:
        return 1.0f;
    case 1:
        return inside(r - 0.96f);
    case 2:
        // A band 0.12 to either side of radius 0.84, so it runs from 0.72 to 0.96.
        return inside(std::abs(r - 0.84f) - 0.12f);
    case 3:
        return std::clamp(1.0f - r, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f);
    case 4: {
        const float qx = std::max(std::abs(x) - 0.7f, 0.0f), qy = std::max(std::abs(y) - 0.7f, 0.0f);
        return inside(std::sqrt(qx * qx + qy * qy) - 0.28f);
    }
    case 5:
        // Pixel centres beyond 0.86 are the outer four on each side: pixel 60 lies at 0.89, pixel
        // 59 at 0.859.
        return std::max(std::abs(x), std::abs(y)) > 0.86f ? 1.0f : 0.0f;
    default:
        return inside(std::abs(x) + std::abs(y) - 0.96f);
    }
}
}

SpriteAtlas::SpriteAtlas()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(atlasWidth * cell * 4), 0);
    for (int sprite = 0; sprite < cells; ++sprite)
        for (int py = 0; py < cell; ++py)
            for (int px = 0; px < cell; ++px) {
                const float x = (static_cast<float>(px) + 0.5f) / cell * 2.0f - 1.0f;
                const float y = (static_cast<float>(py) + 0.5f) / cell * 2.0f - 1.0f;
                const std::size_t at = static_cast<std::size_t>((py * atlasWidth + sprite * cell + px) * 4);
                // White even where alpha is 0, so filtering across an outline fades the alpha
                // without darkening the colour.
                pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
                pixels[at + 3] = static_cast<std::uint8_t>(std::lround(Coverage(sprite, x, y) * 255.0f));
            }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlasWidth, cell, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded, and the default minifying filter would want mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SpriteAtlas::~SpriteAtlas() { glDeleteTextures(1, &texture); }

bool SpriteAtlas::Find(const std::string& name, glm::vec4& uvRect) const
{
    const std::string& wanted = name.empty() ? std::string("square") : name;
    const auto found = std::find(names.begin(), names.end(), wanted);
    const int index = found == names.end() ? 0 : static_cast<int>(found - names.begin());
    // Half a texel in from the cell's edges, so linear filtering never reads the neighbour.
    const float u = (static_cast<float>(index * cell) + 0.5f) / atlasWidth;
    // Corner in x and y, size in z and w. "circle" is cell 1: it spans texels 64.5 to 127.5 of
    // 512, a width of 63.
    uvRect = glm::vec4(u, 0.5f / cell, (cell - 1.0f) / atlasWidth, (cell - 1.0f) / cell);
    return found != names.end();
}

glm::vec4 SpriteAtlas::White() { return glm::vec4(0.5f * cell / atlasWidth, 0.5f, 0.0f, 0.0f); }
}
