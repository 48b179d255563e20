/*
 * Builds transform matrices, recursing through the parents up to the root on each call.
 */
#include "engine/TransformMatrix.h"

#include "engine/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
glm::mat4 TransformMatrix::Compose(Vector3 position, Quaternion rotation, Vector3 scale)
{
    glm::mat4 matrix = glm::mat4_cast(rotation);
    // Scaling columns applies the scale before the rotation; scaling rows would apply it after.
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = glm::vec4(position, 1.0f);
    return matrix;
}

glm::mat4 TransformMatrix::Local(const GameObject& object)
{
    return Compose(object.localPosition, object.localRotation, object.localScale);
}

glm::mat4 TransformMatrix::LocalToWorld(const GameObject& object)
{
    const glm::mat4 local = Local(object);
    // The parent stands on the left, so the local transform acts first.
    return object.parent() ? LocalToWorld(*object.parent()) * local : local;
}
}
