#pragma once

#include "engine/Vectors.h"

#include <glm/mat4x4.hpp>

namespace engine
{
class GameObject;

// Matrices of an object's transform, matching GameObject::TransformPoint
// (scale, then rotation, then translation, then the parent's transform).
class TransformMatrix
{
public:
    static glm::mat4 Local(const GameObject& object);
    static glm::mat4 LocalToWorld(const GameObject& object);
    static glm::mat4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
};
}
