#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace platform
{
// The unit meshes every model is built from, each filling the box -0.5..0.5: box, cylinder,
// cone, sphere, capsule, and a quad in the x-y plane for sprites and particles. Faces are
// few on purpose; shading is flat, from the screen-space slope of the surface.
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
        KindCount,
    };

    struct Vertex
    {
        glm::vec3 position;
        glm::vec2 uv;
    };

    PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;
    ~PrimitiveMeshes();

    unsigned Buffer(Kind kind) const { return buffers[kind]; }
    int VertexCount(Kind kind) const { return counts[kind]; }

    // Triangle lists, exposed for tests of their extent.
    static std::vector<Vertex> Build(Kind kind);

private:
    std::array<unsigned, KindCount> buffers{};
    std::array<int, KindCount> counts{};
};
}
