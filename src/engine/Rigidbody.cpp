/*
 * Keeps a body's membership of its scene's physics world in step with the component's life, and
 * records move targets while it belongs to one.
 */
#include "engine/Rigidbody.h"

#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

namespace engine
{
Rigidbody::Rigidbody(const Rigidbody& other) : Component(other), mass(other.mass), isKinematic(other.isKinematic) {}

Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::MovePosition(Vector3 position)
{
    // Without a physics world nothing would ever move the body: it goes there at once.
    if (!world) {
        gameObject().SetPosition(position);
        return;
    }
    target = position;
    moving = true;
}

void Rigidbody::Awake() { Join(); }

// A second try, for a scene given its physics world after Awake; Join returns early once world is
// set.
void Rigidbody::Start() { Join(); }

void Rigidbody::OnDestroy() { Leave(); }

void Rigidbody::Join()
{
    if (world || !scene())
        return;
    if (PhysicsWorld* found = PhysicsWorld::Of(*scene()))
        found->Add(*this);
}

void Rigidbody::Leave()
{
    if (world)
        world->Remove(*this);
}
}
