#pragma once

#include "engine/Collider.h"
#include "engine/LayerCollisionMatrix.h"
#include "engine/PhysicsStepper.h"
#include "engine/RaycastHit.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2DynamicTree;
class b2World;

namespace engine
{
class GameObject;
class Scene;

// The scene's physics: bodies on the ground plane (x, z) without gravity, collision push
// between bodies, triggers, and 3D ray casts and overlap tests against the volumes' real
// shapes. Owned by the scene (`scene.SetPhysics(std::make_unique<PhysicsWorld>())`); volumes
// and bodies join the world of their scene when they enter it.
//
// A step: volumes and bodies are put where their objects are (code may have moved them),
// Rigidbodies get the velocity that reaches their MovePosition target in one step, Box2D
// steps, the Rigidbodies' objects take the positions reached, the triggers compare what
// they touch now with what they touched before, and the enter and leave notifications go
// to the components of both objects. Objects removed meanwhile get none, and a removed
// volume's touches end without notifications.
//
// Triggers are not Box2D sensors: a detection volume touches dozens of bodies, and Box2D
// keeps a contact for each, walks them all every step and tests them with its general
// distance routine. Triggers live in a tree of their own and test ground shapes directly.
class PhysicsWorld : public PhysicsStepper
{
public:
    PhysicsWorld();
    explicit PhysicsWorld(const LayerCollisionMatrix& matrix);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The world of a scene, or null when it has none.
    static PhysicsWorld* Of(const Scene& scene);
    static PhysicsWorld* Current();

    // Rays without a limit reach this far.
    static constexpr float reach = 1000.0f;

    const LayerCollisionMatrix& CollisionMatrix() const { return matrix; }
    void SetCollisionMatrix(const LayerCollisionMatrix& layers);

    void Step(float fixedDeltaTime) override;
    // Puts every body where its object is now.
    void SyncTransforms();

    // Queries meet solid volumes and triggers alike; the layer mask decides. A ray that
    // starts inside a volume does not meet it.
    //
    // The nearest volume on the mask that the ray meets within maxDistance (infinity for no
    // limit); `direction` need not be a unit vector.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) const;
    // Every volume on the mask that touches the sphere or box, in `results` (cleared first).
    std::size_t OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& results) const;
    std::size_t OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::uint32_t layerMask, std::vector<Collider*>& results) const;

private:
    friend class Collider;
    friend class Rigidbody;
    class Filter;

    struct TriggerEvent
    {
        Ref<Collider> first;
        Ref<Collider> second;
        bool enter;
    };
    struct Candidate
    {
        std::uint64_t serial;
        Collider* collider;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Sync(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);

    void WakeSwitchedOff();
    void Settle();
    template <class Entry>
    static void InsertBySerial(std::vector<Entry>& list, Collider& collider);
    void Refresh(Collider& collider);
    void Build(Collider& collider, const Collider::Footprint& footprint);
    void BuildSolid(Collider& collider);
    void Stand(Collider& solid);
    void Unbuild(Collider& collider);
    void RebuildTree(GameObject& root);
    static void TakeCompound(Collider& collider);
    b2Body* BodyOf(Rigidbody& rigidbody);
    void PlaceTrigger(Collider& trigger);
    void TakeBodyArea(Collider& solid);
    void DetectLayersMetBy(int triggerLayer);
    void TrackDetection(Collider& solid);

    void DriveBodies(float fixedDeltaTime);
    static bool Resting(const Rigidbody& rigidbody, const b2Body& body);
    void WriteBack(float fixedDeltaTime);
    void UpdateTouches();
    void UpdateTouches(Collider& trigger);
    void FindTouches(Collider& trigger);
    void GatherNearby(Collider& trigger);
    void ForgetNearby();
    void CompareTouches(Collider& trigger);
    void GrowTouchRoom(std::size_t needed);
    void GrowNearbyRoom(std::size_t needed);
    void RecordLeave(Collider& trigger, Collider::Touch& touch);
    void DispatchTriggers();
    void Notify(Collider& self, Collider& other, bool enter);

    bool Meet(const Collider& first, const Collider& second) const;
    bool Eligible(const Collider& collider, std::uint32_t layerMask) const;
    template <class Touches>
    std::size_t Overlap(const Bounds& area, std::uint32_t layerMask, const Touches& touches, std::vector<Collider*>& results) const;

    LayerCollisionMatrix matrix;
    std::unique_ptr<Filter> filter;
    std::unique_ptr<b2World> world;          // solid volumes and bodies
    b2Body* ground = nullptr;                // Box2D's: the one static body, holding every standing shape
    std::unique_ptr<b2DynamicTree> triggers; // trigger volumes
    // Solid volumes on the layers some trigger can meet: detection never wades through the
    // trees and rocks that share Box2D's broad phase with the units.
    std::unique_ptr<b2DynamicTree> detectables;
    // Every list of volumes is in serial order, the order in which they joined.
    std::vector<Ref<Collider>> colliders;     // volumes with a shape on the ground plane
    std::vector<Ref<Collider>> planes;        // volumes met by queries only (the terrain)
    std::vector<Ref<Collider>> awake;         // the volumes a step looks at: all but the settled
    // Static solids placed once, left alone by steps but for a look at their switches. Plain
    // pointers, like the trees' and Box2D's: a volume leaves every list of its world when it
    // goes, and the thousands of trees and rocks are looked at every step.
    std::vector<Collider*> settledSolids;
    std::vector<Ref<Collider>> triggerList;   // triggers with a place in the trigger tree
    std::vector<Ref<Rigidbody>> rigidbodies;
    int shapesChanging = 0;             // steps every body stays awake after a shape came or was refiltered
    std::uint64_t serials = 0;
    std::uint64_t hierarchySeen = 0;    // GameObject::HierarchyChanges() when settled solids were last looked at
    std::uint32_t detectedLayers = 0;   // layers met by a layer that has held a trigger
    std::uint32_t triggerLayers = 0;    // layers holding triggers, as of the last placement
    // Raised whenever a detectable comes or goes or what meets what may have changed: every
    // trigger's nearby list is gathered again.
    std::uint64_t detectablesEra = 1;
    float detectableShift = 0.0f;       // the farthest any detectable's box moved since the last touch update
    std::size_t nearbyRoom = 16;        // the room of every trigger's nearby list
    std::vector<Candidate> entrants;          // reused by every trigger's update: what came
    std::size_t keptTouches = 0;              // touches of the trigger being updated that stay
    std::uint64_t touchMarks = 0;             // grows by two per trigger update: touched before, touched still
    std::vector<Collider::Touch> nextTouches; // reused by every trigger's update
    std::size_t touchRoom = 16;               // the room of every trigger's touch list
    std::vector<TriggerEvent> pending;        // recorded while the world works
    std::vector<TriggerEvent> dispatching;    // being handed out after the step
};
}
