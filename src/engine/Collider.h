#pragma once

#include "engine/Bounds.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/RaycastHit.h"

class b2Body;
class b2Fixture;

namespace engine
{
class PhysicsWorld;

// A collision volume. Its layer is its object's layer. Volumes stand upright: on the ground
// plane (x, z) a volume is a circle or a rectangle turned with the object's yaw, and ray casts
// and overlap tests meet its real 3D shape. A trigger pushes nothing and reports bodies that
// start or stop touching it (OnTriggerEnter / OnTriggerExit on the components of both
// objects, after the physics step). A volume without a Rigidbody on its object is a static
// body that follows its object when code moves it.
class Collider : public Component
{
public:
    // The volume's shape on the ground plane, relative to its object's position and yaw.
    struct Footprint
    {
        enum class Kind
        {
            None, // not on the ground plane (the terrain): found by queries only
            Circle,
            Rectangle,
        };
        Kind kind = Kind::None;
        Vector2 offset{0.0f};
        Vector2 halfSize{0.0f}; // a circle's radius is halfSize.x
        bool operator==(const Footprint&) const = default;
    };

    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center{0.0f}; // offset of the volume in its object's local frame

    int layer() const;
    virtual engine::Bounds Bounds() const = 0;

    // Puts the physics body where the object is now, for queries before the next step.
    void SyncTransform();

    // Exact tests against the volume where its object is now; `direction` is a unit vector.
    virtual bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const = 0;
    virtual bool OverlapsSphere(Vector3 sphereCenter, float radius) const = 0;
    virtual bool OverlapsBox(const Geometry::Box& box) const = 0;
    virtual Footprint PlanarFootprint() const = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    template <class T>
    static void DescribeCollider(ClassBuilder<T>& c)
    {
        c.template Field<bool>("enabled", &T::enabled).template Field<bool>("isTrigger", &T::isTrigger).template Field<Vector3>("center", &T::center);
    }

    Vector3 WorldCenter() const;
    // Offset of the volume's centre from the object on the ground plane, in the object's
    // yawed frame (the frame of its ground-plane body).
    Vector2 PlanarOffset() const;
    bool Keep(bool hit, const RaycastHit& candidate, float maxDistance, RaycastHit& hit) const;

private:
    friend class PhysicsWorld;

    void Join();
    void Leave();

    // Physics state of this copy only; never copied with the component.
    PhysicsWorld* world = nullptr;
    b2Body* ownBody = nullptr; // null while the volume is a fixture of a Rigidbody's body
    b2Fixture* fixture = nullptr;
    const Object* compound = nullptr; // volumes of one compound (a Rigidbody and its tree) never meet
    Footprint builtFootprint;
    bool builtTrigger = false;
    int builtLayer = 0;
};
}
