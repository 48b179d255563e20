#pragma once

#include "platform/InstanceBatch.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <vector>

namespace platform
{
class ShaderProgram;

// The flat, opaque squares lying on the ground (the ground itself, soil tiles, as sprites or
// as boxes too thin for their sides to show), painted into a texture seen from above and
// drawn as one lit quad. Drawn one by one, a few thousand small squares cost a software
// rasteriser their edges (blocks of pixels shaded once for each square they touch) and the
// ground under them (hidden, yet tested pixel by pixel); one quad shades each pixel once.
// The texture is painted again only in a frame whose squares differ from those it shows.
class GroundCover
{
public:
    explicit GroundCover(const PrimitiveMeshes& meshes);
    GroundCover(const GroundCover&) = delete;
    GroundCover& operator=(const GroundCover&) = delete;
    ~GroundCover();

    void BeginFrame() { tiles.clear(); }
    // Takes a unit quad placed by `placed` if it lies flat on the ground, square to the axes;
    // false, leaving it to be drawn as it is, otherwise.
    bool Add(const glm::mat4& placed, const glm::vec4& colour);
    // The same for a unit box, of whose faces the top one shows.
    bool AddBox(const glm::mat4& placed, const glm::vec4& colour);
    // Taking back the squares added since there were `count`, as when a model turns out to
    // have a part that does not lie on the ground.
    std::size_t Count() const { return tiles.size(); }
    void Truncate(std::size_t count) { tiles.resize(count); }
    // Paints the texture if this frame's squares differ from those it shows; `painter` draws
    // a batch's unlit colours as they are when its `viewProjection` is set. Changes the bound
    // framebuffer and viewport.
    void Paint(const ShaderProgram& painter);
    // Where the quad showing the texture over all the squares lies; false when there are none.
    bool Merged(glm::mat4& placed) const;
    // Draws that quad, lit, with the texture bound now as its sprite.
    void Draw() const { merged.Draw(); }
    long Triangles() const { return merged.Triangles(); }
    unsigned Texture() const { return texture; }
    // Of the last Paint: 0 when the texture was left as it was.
    long PaintedTriangles() const { return paintedTriangles; }

private:
    struct Tile
    {
        glm::vec4 area; // lowest x and z, highest x and z
        float height;
        glm::vec4 colour;
        bool operator==(const Tile&) const = default;
    };

    void Resize(int width, int height);

    std::vector<Tile> tiles; // of this frame
    std::vector<Tile> shown; // those the texture shows
    glm::vec4 area{0.0f};    // of all shown tiles
    float top = 0.0f;        // the highest tile's height, where the merged quad lies
    InstanceBatch painting;  // the shown tiles, lowest first
    InstanceBatch merged;    // the one quad
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    long paintedTriangles = 0;
};
}
