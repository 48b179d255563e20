/*
 * Draws many copies of one mesh with a single instanced call. The constructor records in a vertex
 * array where each shader input comes from: the mesh's buffers for values per vertex, the batch's
 * own buffer for values per instance. After that the owner fills `instances`, calls Upload and
 * then Draw. Draw reads what was last uploaded but takes its default count from the vector, so the
 * vector must not grow between the two calls.
 */
#include "platform/InstanceBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace platform
{
namespace
{
// These numbers must equal the layout locations in `vertexInputs`: the rows take 3 to 5, so the
// colour is at 6, uvRect at 7 and lit at 8.
enum Location : GLuint
{
    PositionAt,
    UvAt,
    NormalAt,
    RowsAt, // three of them
    ColourAt = RowsAt + 3,
    UvRectAt,
    LitAt,
};

void InstanceAttribute(GLuint location, GLint size, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset));
    // A divisor of 1 moves to the next value once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

void VertexAttribute(GLuint location, GLint size, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMeshes::Vertex), reinterpret_cast<void*>(offset));
}
}

// In Placed the point's w of 1 makes each dot product add the row's w, the translation. Linear
// transposes because GLSL's mat3 takes columns and is given rows.
const char* const InstanceBatch::vertexInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;
layout(location = 3) in vec4 row0;
layout(location = 4) in vec4 row1;
layout(location = 5) in vec4 row2;
layout(location = 6) in vec4 colour;
layout(location = 7) in vec4 uvRect;
layout(location = 8) in float lit;
vec3 Placed(vec3 point)
{
    vec4 at = vec4(point, 1.0);
    return vec3(dot(row0, at), dot(row1, at), dot(row2, at));
}
mat3 Linear() { return transpose(mat3(row0.xyz, row1.xyz, row2.xyz)); }
)";

// glm indexes the column first, so model[3] is the translation and ends up in the w of the rows.
// Moving by (5, 0, 2) gives rows (1, 0, 0, 5), (0, 1, 0, 0) and (0, 0, 1, 2).
Instance::Instance(const glm::mat4& model, const glm::vec4& colour, const glm::vec4& uvRect, float lit)
    : rows{glm::vec4(model[0][0], model[1][0], model[2][0], model[3][0]), glm::vec4(model[0][1], model[1][1], model[2][1], model[3][1]),
           glm::vec4(model[0][2], model[1][2], model[2][2], model[3][2])},
      colour(colour), uvRect(uvRect), lit(lit)
{
}

glm::mat4 Instance::Model() const
{
    // Starting from the identity supplies the last row, which is not stored.
    glm::mat4 model(1.0f);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            model[column][row] = rows[static_cast<std::size_t>(row)][column];
    return model;
}

InstanceBatch::InstanceBatch(const PrimitiveMeshes& meshes, PrimitiveMeshes::Kind kind) : indexCount(meshes.IndexCount(kind))
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(vertexArray);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshes.IndexBuffer(kind)); // kept by the vertex array
    glBindBuffer(GL_ARRAY_BUFFER, meshes.VertexBuffer(kind));
    VertexAttribute(PositionAt, 3, offsetof(PrimitiveMeshes::Vertex, position));
    VertexAttribute(UvAt, 2, offsetof(PrimitiveMeshes::Vertex, uv));
    VertexAttribute(NormalAt, 3, offsetof(PrimitiveMeshes::Vertex, normal));

    // glVertexAttribPointer captures the buffer bound at the time of the call, so this switch must
    // stay between the vertex attributes and the instance ones.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint row = 0; row < 3; ++row)
        InstanceAttribute(RowsAt + row, 4, offsetof(Instance, rows) + sizeof(glm::vec4) * row);
    InstanceAttribute(ColourAt, 4, offsetof(Instance, colour));
    InstanceAttribute(UvRectAt, 4, offsetof(Instance, uvRect));
    InstanceAttribute(LitAt, 1, offsetof(Instance, lit));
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
    // Capacity counts instances, not bytes. Allocating double spares a reallocation on small
    // growth: 100 instances reserve 200, and only the 201st makes the buffer grow again, to 402.
    if (instances.size() > capacity) {
        capacity = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBatch::Draw(int count) const
{
    // A count given by the caller is not checked against the vector, so it must not exceed what
    // was uploaded.
    const int drawn = count < 0 ? static_cast<int>(instances.size()) : count;
    if (drawn <= 0)
        return;
    glBindVertexArray(vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr, drawn);
    glBindVertexArray(0);
}
}
