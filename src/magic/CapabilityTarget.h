#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

class Data;

// Where a command is aimed: a ground point, and the entity tapped when there was one.
class CapabilityTarget
{
public:
    explicit CapabilityTarget(Vector3 position);

    Vector3 point;                            // world position
    engine::Ref<engine::GameObject> transform; // the target entity's object, or empty for a ground point

    Data* GetData() const; // the target entity, or nullptr
};
