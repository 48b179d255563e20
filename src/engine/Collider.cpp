/*
 * Ties a collision volume to its scene's PhysicsWorld and holds the helpers that concrete shapes
 * share. Awake and Start join the world, OnDestroy and the destructor leave it, and the world
 * pointer tells whether there is anything to leave or sync.
 */
#include "engine/Collider.h"

#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

namespace engine
{
// Leaves the physics state at its defaults, so a copy starts outside any world and joins by
// itself.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() { Leave(); }

int Collider::layer() const { return gameObject().layer; }

void Collider::SyncTransform()
{
    if (world)
        world->Sync(*this);
}

void Collider::Awake() { Join(); }

void Collider::Start() { Join(); }

void Collider::OnDestroy() { Leave(); }

void Collider::Join()
{
    // Makes a second call harmless: Start tries again in case Awake found no scene or world.
    if (world || !scene())
        return;
    if (PhysicsWorld* found = PhysicsWorld::Of(*scene()))
        found->Add(*this);
}

void Collider::Leave()
{
    if (world)
        world->Remove(*this);
}

Vector3 Collider::WorldCenter() const { return gameObject().TransformPoint(center); }

Vector2 Collider::PlanarOffset() const
{
    const GameObject& object = gameObject();
    const Vector3 shift = WorldCenter() - object.position();
    const Vector2 ground(shift.x, shift.z);
    if (ground == Vector2(0.0f))
        return ground; // a volume centred over its object: no turn to take out (most units)
    const float angle = Geometry::PlanarAngle(object.rotation());
    const Vector2 across(std::cos(angle), std::sin(angle));
    const Vector2 along(-across.y, across.x);
    // Projecting onto the turned axes takes the yaw out: at an angle of 90 degrees a ground shift
    // of (0, 2) becomes (2, 0).
    return {glm::dot(ground, across), glm::dot(ground, along)};
}

bool Collider::Report(bool met, float distance, Vector3 normal, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const
{
    // A hit exactly at maxDistance counts, and on a miss the caller's hit stays untouched.
    if (!met || distance > maxDistance)
        return false;
    hit.point = origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    return true;
}
}
