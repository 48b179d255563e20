#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace platform
{
// The picture cut into square tiles, each marked when a caster's shadow may fall on the ground
// seen there, so that the ground is drawn with the shadow-map lookup only where it may find
// a shadow, and without it, in full sun, elsewhere. The tiles are those a software rasteriser
// bins the picture into: drawn under scissors along their edges, the ground still covers whole
// tiles, which such a rasteriser shades on its fast path. (Pieces of the ground cut along a
// grid on the ground cover tiles only in part and cost more than the lookups they spare.)
class ShadowTiles
{
public:
    static constexpr int tileSize = 64; // pixels; llvmpipe's
    // The sun's height (of its direction, downwards) below which a shadow on the ground is too
    // long to bound: then all of the ground may be shadowed.
    static constexpr float lowestSun = 0.2f;

    // Starts a frame of `width` x `height` pixels seen through `viewProjection`, the ground
    // lying at `groundHeight`, the sun shining along `direction`, the shadow map blurring a
    // shadow's edge by up to `blur` on the ground. No tile is marked yet.
    void Begin(const glm::mat4& viewProjection, int width, int height, float groundHeight, const glm::vec3& direction, float blur);
    // Marks the tiles where the shadow of a caster, a unit box placed by `placed` (as every
    // mesh fits in one), may fall on the ground: all of them when the sun is low.
    void MayShadow(const glm::mat4& placed);
    // Gathers the marked tiles and the others into rectangles, in pixels from the lower left
    // (x, y, width, height) as a scissor takes them.
    void Split();
    const std::vector<glm::ivec4>& Shadowed() const { return shadowed; }
    const std::vector<glm::ivec4>& Sunlit() const { return sunlit; }

private:
    void MarkAll();
    glm::vec2 OnScreen(const glm::vec2& ground, bool& seen) const; // pixels; not seen behind the eye
    void Gather(bool marked, std::vector<glm::ivec4>& rectangles) const;

    glm::mat4 viewProjection{1.0f};
    glm::ivec2 pixels{0};
    glm::ivec2 tiles{0};
    float groundHeight = 0.0f;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    float shadowBlur = 0.0f;
    std::vector<unsigned char> marks; // a tile's flag, row by row from the bottom
    bool allMarked = false;
    std::vector<glm::ivec4> shadowed;
    std::vector<glm::ivec4> sunlit;
};
}
