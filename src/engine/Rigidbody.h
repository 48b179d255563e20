#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Vectors.h"

class b2Body;

namespace engine
{
class PhysicsWorld;

// A body moved by game code: each physics step it heads for the position given to
// MovePosition (or stays where its object is) and collision with other bodies shoves it
// aside, the lighter body more. A kinematic body shoves others and is never shoved. The
// non-trigger volumes on the same object are its shape.
class Rigidbody : public Component
{
public:
    static void Describe(ClassBuilder<Rigidbody>& c)
    {
        c.Name("Rigidbody").Field("mass", &Rigidbody::mass).Field("isKinematic", &Rigidbody::isKinematic);
    }

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass = 1.0f;
    bool isKinematic = false;

    // Where the body should be at the end of the next physics step (at once in a scene
    // without a physics world).
    void MovePosition(Vector3 position);
    // Velocity over the last physics step.
    Vector3 velocity() const { return lastVelocity; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    void Join();
    void Leave();

    // Physics state of this copy only; never copied with the component.
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr; // made when the first volume joins it
    Vector3 target{0.0f};
    bool moving = false;
    Vector3 stepStart{0.0f};
    Vector3 lastVelocity{0.0f};
    float builtMass = -1.0f; // below zero: the body's mass must be set again
};
}
