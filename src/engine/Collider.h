#pragma once

#include "engine/Bounds.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/RaycastHit.h"

#include <cstdint>
#include <vector>

class b2Fixture;

namespace engine
{
class PhysicsWorld;

// A collision volume. Its layer is its object's layer. Volumes stand upright: on the ground
// plane (x, z) a volume is a circle or a rectangle turned with the object's yaw, and ray casts
// and overlap tests meet its real 3D shape.
//
// A solid volume is the shape of the Rigidbody on its object, or else a static body that
// follows its object when code moves it. A trigger pushes nothing; when the ground shape of
// a volume on a layer it meets starts or stops overlapping its own, the components of both
// objects hear OnTriggerEnter / OnTriggerExit after the physics step. Two volumes that no
// Rigidbody carries never meet: a trigger that should notice buildings or trees needs a
// (kinematic) Rigidbody at or above it.
//
// Moves and changed fields reach the physics at the next step, or at once through
// SyncTransform. A static solid is placed in the step after it joins; after that only
// SyncTransform (or switching it off and on) moves it, so standing scenery costs nothing.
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
    // Raycast fills the point, normal and distance of `hit` (the world's ray cast adds the
    // collider).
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
    // Fills `hit` when the shape was met within reach.
    bool Report(bool met, float distance, Vector3 normal, Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const;

private:
    friend class PhysicsWorld;

    // A volume a trigger touches, known by its serial number (never reused).
    struct Touch
    {
        std::uint64_t serial;
        Ref<Collider> other;
    };

    void Join();
    void Leave();

    // Physics state of this copy only; never copied with the component. The first group is
    // what a trigger reads of every volume near it, kept together.
    std::uint64_t serial = 0;
    const Object* compound = nullptr; // volumes of one compound (a Rigidbody and its tree) never meet
    bool carried = false;             // a Rigidbody at or above carries it; two static volumes never meet
    int builtLayer = 0;
    int triggerProxy = -1;            // a trigger's place in the world's trigger tree
    int detectProxy = -1;             // a solid's place in the tree of what triggers can meet
    std::uint64_t touchMark = 0;      // set by the trigger update looking at it (PhysicsWorld::FindTouches)
    Geometry::Area area;              // where the volume was last put on the ground plane

    PhysicsWorld* world = nullptr;
    b2Fixture* fixture = nullptr; // a solid volume's shape on its body
    // A solid volume without a Rigidbody stands: its shape is a fixture of the world's one
    // static body, laid out where its object stood when it was placed.
    bool standing = false;
    Vector2 standingPosition{0.0f};
    float standingAngle = 0.0f;
    std::vector<Touch> touching;  // a trigger's touches, by serial
    // A trigger's detectable volumes within its box widened by a margin, gathered when the
    // moves since the last gathering (its own and the fastest detectable's) could have used
    // the margin up, or when the world's detectables changed. Plain pointers: the world
    // gathers again after any detectable leaves, before the list is read.
    std::vector<Collider*> nearby;
    float nearbySlack = 0.0f;     // how far the trigger's and the detectables' boxes may still move
    std::uint64_t nearbyEra = 0;  // the world's detectables era when gathered; 0, never
    Footprint builtFootprint;
    bool builtTrigger = false;
    const GameObject* builtParent = nullptr; // a new parent may bring a new compound
    bool settled = false; // a static solid already placed: only SyncTransform or switching it moves it
};
}
