#include "platform/GroundCover.h"

#include "platform/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform
{
namespace
{
constexpr float groundLevel = 0.05f;   // squares this close to the ground, above or below, lie on it
constexpr float flatness = 1e-4f;      // of a placement's column along the axes it should not run along
constexpr float thinnest = 0.02f;      // a box this thin shows no sides worth drawing
constexpr float texelsPerUnit = 16.0f; // edges land within a thirty-second of a unit of where they are
constexpr int largestTexture = 2048;   // a larger ground is painted coarser
const glm::vec4 wholeTexture(0.0f, 0.0f, 1.0f, 1.0f);

// 0 when a column of a placement runs along x only, 2 along z only, -1 otherwise.
int HorizontalAxis(const glm::vec3& column)
{
    if (std::abs(column.y) > flatness)
        return -1;
    if (std::abs(column.z) <= flatness && std::abs(column.x) > flatness)
        return 0;
    if (std::abs(column.x) <= flatness && std::abs(column.z) > flatness)
        return 2;
    return -1;
}

// The unit quad lying over `area` at `height`, turned as a sprite turned onto the ground is:
// its x along the world's x, its y (and the texture's v) along the world's z.
glm::mat4 Lying(const glm::vec4& area, float height)
{
    return glm::mat4(glm::vec4(area.z - area.x, 0.0f, 0.0f, 0.0f), glm::vec4(0.0f, 0.0f, area.w - area.y, 0.0f), glm::vec4(0.0f, -1.0f, 0.0f, 0.0f),
                     glm::vec4((area.x + area.z) * 0.5f, height, (area.y + area.w) * 0.5f, 1.0f));
}
}

GroundCover::GroundCover(const PrimitiveMeshes& meshes) : painting(meshes, PrimitiveMeshes::Quad), merged(meshes, PrimitiveMeshes::Quad)
{
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Nearest texels keep the squares' edges sharp up close, as they were drawn one by one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    Resize(1, 1);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GroundCover::~GroundCover()
{
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

bool GroundCover::Add(const glm::mat4& placed, const glm::vec4& colour)
{
    const glm::vec3 across(placed[0]), along(placed[1]);
    const int first = HorizontalAxis(across), second = HorizontalAxis(along);
    const float height = placed[3].y;
    if (first < 0 || second < 0 || first == second || std::abs(height) > groundLevel)
        return false;
    const glm::vec2 half(0.5f * (std::abs(across.x) + std::abs(along.x)), 0.5f * (std::abs(across.z) + std::abs(along.z)));
    tiles.push_back({glm::vec4(placed[3].x - half.x, placed[3].z - half.y, placed[3].x + half.x, placed[3].z + half.y), height, colour});
    return true;
}

bool GroundCover::AddBox(const glm::mat4& placed, const glm::vec4& colour)
{
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(placed[axis]);
        if (std::abs(column.x) > flatness || std::abs(column.z) > flatness || std::abs(column.y) > thinnest)
            continue;
        const glm::vec3 top = glm::vec3(placed[3]) + glm::vec3(0.0f, std::abs(column.y) * 0.5f, 0.0f);
        return Add(glm::mat4(placed[(axis + 1) % 3], placed[(axis + 2) % 3], placed[axis], glm::vec4(top, 1.0f)), colour);
    }
    return false;
}

void GroundCover::Paint(const ShaderProgram& painter)
{
    paintedTriangles = 0;
    if (tiles == shown)
        return;
    shown.swap(tiles);
    if (shown.empty())
        return;
    constexpr float far = std::numeric_limits<float>::max();
    area = glm::vec4(far, far, -far, -far);
    top = -far;
    painting.instances.clear();
    for (const Tile& tile : shown) {
        area = glm::vec4(glm::min(glm::vec2(area), glm::vec2(tile.area)), glm::max(glm::vec2(area.z, area.w), glm::vec2(tile.area.z, tile.area.w)));
        top = std::max(top, tile.height);
        painting.instances.emplace_back(Lying(tile.area, tile.height), tile.colour, wholeTexture, 0.0f);
    }
    // Higher squares cover lower ones, as the depth test let them.
    std::stable_sort(painting.instances.begin(), painting.instances.end(),
                     [](const Instance& a, const Instance& b) { return a.Position().y < b.Position().y; });
    painting.Upload();
    merged.instances.assign(1, Instance(Lying(area, top), glm::vec4(1.0f), wholeTexture, 1.0f));
    merged.Upload();

    const glm::vec2 extent(area.z - area.x, area.w - area.y);
    const float density = std::min(texelsPerUnit, static_cast<float>(largestTexture) / std::max(extent.x, extent.y));
    Resize(std::max(1, static_cast<int>(std::ceil(extent.x * density))), std::max(1, static_cast<int>(std::ceil(extent.y * density))));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, textureWidth, textureHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Seen from above: the world's x and z onto the texture's width and height.
    glm::mat4 above(0.0f);
    above[0][0] = 2.0f / extent.x;
    above[2][1] = 2.0f / extent.y;
    above[3] = glm::vec4(-1.0f - 2.0f * area.x / extent.x, -1.0f - 2.0f * area.y / extent.y, 0.0f, 1.0f);
    painter.Use();
    painter.Set("viewProjection", above);
    painting.Draw();
    paintedTriangles = painting.Triangles();
}

bool GroundCover::Merged(glm::mat4& placed) const
{
    if (shown.empty())
        return false;
    placed = merged.instances.front().Model();
    return true;
}

void GroundCover::Resize(int width, int height)
{
    if (width == textureWidth && height == textureHeight)
        return;
    textureWidth = width;
    textureHeight = height;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}
}
