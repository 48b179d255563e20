/*
 * Registers the light's fields and shadow switch under their names, and reads its direction afresh
 * from the object's forward axis each call.
 */
#include "engine/Light.h"

#include "engine/GameObject.h"

namespace engine
{
void Light::Describe(ClassBuilder<Light>& c)
{
    c.Name("Light")
        .Field("colour", &Light::colour)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient)
        .Field("shadows", &Light::shadows)
        .Operation("SetShadows", &Light::SetShadows);
}

Vector3 Light::Direction() const { return glm::normalize(gameObject().forward()); }
}
