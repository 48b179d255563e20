#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace platform
{
// The unit meshes every model is built from, each filling the box -0.5..0.5: box, cylinder,
// cone, sphere, capsule (each round one in a fine and a coarse cut), and a quad in the x-y
// plane for sprites and particles. Faces are
// few on purpose; shading is flat. The meshes are indexed, so that a corner shared by several
// triangles is transformed once; the flat normal of a triangle rides on its last corner, which
// the shaders take as the face's (OpenGL's provoking vertex).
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
        glm::vec3 normal{0.0f, 1.0f, 0.0f}; // of the triangles it is the last corner of, facing either way: the shader turns it to the eye
    };

    struct Mesh
    {
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices; // three a triangle
    };

    PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;
    ~PrimitiveMeshes();

    unsigned VertexBuffer(Kind kind) const { return vertexBuffers[kind]; }
    unsigned IndexBuffer(Kind kind) const { return indexBuffers[kind]; }
    int IndexCount(Kind kind) const { return indexCounts[kind]; }

    // Exposed for tests of their extent and normals.
    static Mesh Build(Kind kind);
    // The coarse cut of a round mesh; other meshes are their own.
    static Kind Coarse(Kind kind);

private:
    std::array<unsigned, KindCount> vertexBuffers{};
    std::array<unsigned, KindCount> indexBuffers{};
    std::array<int, KindCount> indexCounts{};
};
}
