#include "platform/InstanceBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace platform
{
namespace
{
constexpr GLuint normalLocation = 9; // after the instance's attributes, 2 to 8
}

InstanceBatch::InstanceBatch(const PrimitiveMeshes& meshes, PrimitiveMeshes::Kind kind) : vertexCount(meshes.VertexCount(kind))
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(vertexArray);

    glBindBuffer(GL_ARRAY_BUFFER, meshes.Buffer(kind));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMeshes::Vertex), reinterpret_cast<void*>(offsetof(PrimitiveMeshes::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMeshes::Vertex), reinterpret_cast<void*>(offsetof(PrimitiveMeshes::Vertex, uv)));
    glEnableVertexAttribArray(normalLocation);
    glVertexAttribPointer(normalLocation, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMeshes::Vertex),
                          reinterpret_cast<void*>(offsetof(PrimitiveMeshes::Vertex, normal)));

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (int column = 0; column < 4; ++column) {
        const GLuint location = static_cast<GLuint>(2 + column);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(column)));
        glVertexAttribDivisor(location, 1);
    }
    const std::size_t tail[3] = {offsetof(Instance, colour), offsetof(Instance, uvRect), offsetof(Instance, params)};
    for (int i = 0; i < 3; ++i) {
        const GLuint location = static_cast<GLuint>(6 + i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(tail[i]));
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

InstanceBatch::~InstanceBatch()
{
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void InstanceBatch::Upload()
{
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
    if (instances.size() > capacity) {
        capacity = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBatch::Draw(int count) const
{
    const int drawn = count < 0 ? static_cast<int>(instances.size()) : count;
    if (drawn <= 0)
        return;
    glBindVertexArray(vertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount, drawn);
    glBindVertexArray(0);
}
}
