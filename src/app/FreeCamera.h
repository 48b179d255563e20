#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

// Lets a spectator pan the camera over a computer-against-computer match with the arrow keys
// or WASD, on real time so that it also moves while the match is frozen at its end.
class FreeCamera : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<FreeCamera>& c) { c.Name("FreeCamera").Field("speed", &FreeCamera::speed); }

    void LateUpdate() override;

    float speed = 14.0f; // cells per second
};
