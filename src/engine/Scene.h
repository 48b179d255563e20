#pragma once

#include "engine/GameObject.h"
#include "engine/PhysicsStepper.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class Component;

// The objects of one loaded scene and the frame loop that drives them.
//
// Frame order: physics steps due (FixedUpdate, routines waiting for a physics step, the
// physics world's step with its trigger notifications) -> Update -> routines and due
// calls by name -> LateUpdate -> render -> end-of-frame routines -> deferred removals.
// Input is sampled by the driver before the frame.
class Scene
{
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    static Scene* Current() { return current; }
    void MakeCurrent() { current = this; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
    // A copy of a tree outside every scene, its references inside the tree pointed at the
    // copy: how a template is made of other templates.
    static std::unique_ptr<GameObject> Copy(const GameObject& original);
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    // As DestroyImmediate on each object in the order given, but every parent's list of
    // children is compacted once, after all have run their OnDestroy: removing many children
    // of a large parent costs one pass, not a search and a shift per child.
    void DestroyImmediate(std::span<GameObject* const> objects);

    // One frame: advances the clocks, then Step.
    void Frame(float frameTime, const std::function<void()>& render = {});
    // One frame's phases on clocks already advanced (a second scene stepped in the same frame).
    void Step(const std::function<void()>& render = {});

    void RestartClock();

    Scheduler& scheduler() { return routines; }
    void SetPhysics(std::unique_ptr<PhysicsStepper> world) { physics = std::move(world); }
    PhysicsStepper* Physics() const { return physics.get(); }

    GameObject* Find(std::string_view name) const; // first object of that name, depth first
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    std::size_t HookedCount() const;

private:
    friend class GameObject;

    using CopyPair = std::pair<const GameObject*, GameObject*>; // an original and its copy
    using CopyPairs = std::vector<CopyPair>;
    // The objects of a tree without their components, each listed with its original.
    static std::unique_ptr<GameObject> CopyObjects(const GameObject& original, CopyPairs& pairs);
    // Points the copies' references to objects and components inside the tree at the copies.
    static void RemapReferences(std::span<const CopyPair> pairs);

    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    void Enter(GameObject& root); // a tree joins the scene: Awake, hooks, start list
    void Attach(Component& component);
    void Detach(Component& component);
    void RemoveNow(GameObject& object);
    // The first part of a removal: marks the tree, runs its OnDestroy and unhooks it; false
    // when the object is already on its way out.
    bool TakeDown(GameObject& object);
    void RunStarts();
    void RunHook(int hook);
    void FlushRemovals();
    void RunDelayedRemovals();

    struct DelayedRemoval
    {
        Ref<GameObject> object;
        double due;
    };

    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> hooked[3]; // Update, FixedUpdate, LateUpdate; null where removed
    // Components waiting for their Start, null where one started or left (see startSlot).
    std::vector<Component*> starting;
    // The components of the trees entering the scene; an Awake may bring in another tree,
    // whose components follow and are taken off again when it is in.
    std::vector<Component*> entering;
    // What the last pass over `starting` saw: how many were left waiting, the count of
    // hierarchy changes as it began, and whether one of them was switched off.
    std::size_t startsWaiting = 0;
    std::uint64_t startsCheckedAt = 0;
    bool someStartSwitchedOff = false;
    std::vector<Ref<GameObject>> removals;
    std::vector<Ref<Component>> componentRemovals;
    std::vector<DelayedRemoval> delayedRemovals;
    Scheduler routines;
    std::unique_ptr<PhysicsStepper> physics;
    double physicsTime = 0.0; // game time covered by physics steps so far
    static inline Scene* current = nullptr;
};
}
