#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace platform
{
// The unit meshes every model is built from, each filling the box -0.5..0.5: box, cylinder,
// cone, sphere, capsule (each round one in a fine and a coarse cut), and a quad in the x-y
// plane for sprites and particles. Faces are
// few on purpose; shading is flat: every vertex carries the normal of its triangle.
class PrimitiveMeshes
{
public:
    enum Kind
    {
        Box,
        Cylinder,
        Cone,
        Sphere,
        Capsule,
        Quad,
        // The round meshes cut more coarsely, for parts that are small on screen.
        CoarseCylinder,
        CoarseCone,
        CoarseSphere,
        CoarseCapsule,
        KindCount,
    };

    struct Vertex
    {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec3 normal{0.0f, 1.0f, 0.0f}; // of the triangle, facing either way: the shader turns it to the eye
    };

    PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;
    ~PrimitiveMeshes();

    unsigned Buffer(Kind kind) const { return buffers[kind]; }
    int VertexCount(Kind kind) const { return counts[kind]; }

    // Triangle lists, exposed for tests of their extent.
    static std::vector<Vertex> Build(Kind kind);
    // The coarse cut of a round mesh; other meshes are their own.
    static Kind Coarse(Kind kind);

private:
    std::array<unsigned, KindCount> buffers{};
    std::array<int, KindCount> counts{};
};
}
