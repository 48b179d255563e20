#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Colour.h"
#include "engine/Component.h"

namespace engine
{
// The sun: a directional light shining along its object's forward axis.
class Light : public Component
{
public:
    static void Describe(ClassBuilder<Light>& c);

    Colour colour{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Colour ambient{0.42f, 0.44f, 0.5f, 1.0f}; // light that reaches faces turned away from the sun
    bool shadows = true;                      // "option0" = 1 switches them off

    Vector3 Direction() const; // unit vector the light travels along
    void SetShadows(bool value) { shadows = value; }
};
}
