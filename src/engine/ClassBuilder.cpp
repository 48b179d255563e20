/*
 * Returns the first component in the object's own order that passes the test, or null.
 */
#include "engine/ClassBuilder.h"

#include "engine/GameObject.h"

namespace engine::detail
{
Component* FindComponent(GameObject& object, bool (*matches)(const Component*))
{
    for (const auto& component : object.Components())
        if (matches(component.get()))
            return component.get();
    return nullptr;
}
}
