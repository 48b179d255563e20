#pragma once

namespace engine
{
// What the scene asks of a physics world once per fixed step, after the components'
// FixedUpdate: advance bodies and dispatch trigger enter and leave notifications.
class PhysicsStepper
{
public:
    virtual ~PhysicsStepper() = default;
    virtual void Step(float fixedDeltaTime) = 0;
};
}
