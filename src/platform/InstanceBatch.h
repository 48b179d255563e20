#pragma once

#include "platform/PrimitiveMeshes.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <vector>

namespace platform
{
// One drawn copy of a mesh. Its placement, an affine matrix, is kept as the matrix's top three
// rows (the last is always 0 0 0 1), so every vertex fetches three values for it, not four.
struct Instance
{
    Instance(const glm::mat4& model, const glm::vec4& colour, const glm::vec4& uvRect, float lit);

    glm::mat4 Model() const;
    glm::vec3 Position() const { return {rows[0].w, rows[1].w, rows[2].w}; }

    std::array<glm::vec4, 3> rows;
    glm::vec4 colour;
    glm::vec4 uvRect; // corner and size in the sprite atlas
    float lit;        // 1 lit by the sun, 0 drawn as it is
};

// All copies of one mesh drawn in a pass, uploaded once a frame and drawn in one call.
class InstanceBatch
{
public:
    InstanceBatch(const PrimitiveMeshes& meshes, PrimitiveMeshes::Kind kind);
    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;
    ~InstanceBatch();

    // GLSL declaring the attributes of a vertex and its instance as the batch binds them
    // (`position`, `uv`, `normal`, `colour`, `uvRect`, `lit`), and `vec3 Placed(vec3 point)`
    // and `mat3 Linear()`, the instance's placement of a point and its linear part; to follow
    // a vertex shader's `#version` line.
    static const char* const vertexInputs;

    std::vector<Instance> instances; // filled by the scene renderer; cleared every frame

    void Upload();
    // Draws the first `count` instances (all when negative).
    void Draw(int count = -1) const;
    // Of all its instances, as Draw() submits them.
    long Triangles() const { return static_cast<long>(indexCount / 3) * static_cast<long>(instances.size()); }

private:
    unsigned vertexArray = 0;
    unsigned instanceBuffer = 0;
    int indexCount = 0;
    std::size_t capacity = 0;
};
}
