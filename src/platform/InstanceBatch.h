#pragma once

#include "platform/PrimitiveMeshes.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace platform
{
// One drawn copy of a mesh.
struct Instance
{
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 uvRect; // corner and size in the sprite atlas
    glm::vec4 params; // x: 1 lit by the sun, 0 drawn as it is
};

// All copies of one mesh drawn in a pass, uploaded once a frame and drawn in one call.
class InstanceBatch
{
public:
    InstanceBatch(const PrimitiveMeshes& meshes, PrimitiveMeshes::Kind kind);
    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;
    ~InstanceBatch();

    std::vector<Instance> instances; // filled by the scene renderer; cleared every frame

    void Upload();
    // Draws the first `count` instances (all when negative).
    void Draw(int count = -1) const;

private:
    unsigned vertexArray = 0;
    unsigned instanceBuffer = 0;
    int vertexCount = 0;
    std::size_t capacity = 0;
};
}
