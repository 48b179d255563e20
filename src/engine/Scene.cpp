#include "engine/Scene.h"

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr unsigned hookBits[3] = {HookUpdate, HookFixedUpdate, HookLateUpdate};
constexpr int updateHook = 0;
constexpr int fixedUpdateHook = 1;
constexpr int lateUpdateHook = 2;
constexpr std::size_t keptStartRoom = 1024;

std::unique_ptr<GameObject> CopyOne(const GameObject& original)
{
    auto copy = std::make_unique<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->SetActive(original.activeSelf());
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    return copy;
}

bool RefersToOthers(const Component& component)
{
    const auto& fields = component.Class().fields;
    return std::any_of(fields.begin(), fields.end(), [](const Field& field) { return static_cast<bool>(field.remap); });
}
}

Scene::Scene()
{
    Time::ResetSceneClock();
    MakeCurrent();
}

void Scene::RestartClock()
{
    // Physics steps count from the scene clock, which restarts with every scene load.
    physicsTime = Time::timePrecise();
}

Scene::~Scene()
{
    // The physics world goes first and all at once: its volumes then leave it one by one
    // with nothing to do, where each would search the world's lists and its body's shapes.
    physics.reset();
    while (!roots.empty())
        RemoveNow(*roots.back());
    if (current == this)
        current = nullptr;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& created = *object;
    Adopt(std::move(object), parent);
    return created;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent)
{
    object->owningScene = this;
    object->parentObject = parent;
    if (parent)
        parent->children.push_back(std::move(object));
    else
        roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Copy(const GameObject& original)
{
    // Copy the objects first, then the components, so that every reference inside the
    // tree can be pointed at the copy before anything wakes up. The copies under way share
    // one list of pairs, each its own part from `first` (a component's copy may copy another
    // tree), so that a copy allocates no list of its own.
    static thread_local CopyPairs pairs;
    const std::size_t first = pairs.size();
    std::unique_ptr<GameObject> root = CopyObjects(original, pairs);
    bool refers = false;
    for (std::size_t i = first; i < pairs.size(); ++i) {
        const auto [source, copy] = pairs[i];
        copy->components.reserve(source->components.size());
        for (const auto& component : source->components) {
            std::unique_ptr<Component> componentCopy = component->classInfo->copy(*component);
            componentCopy->owner = copy;
            componentCopy->classInfo = component->classInfo;
            copy->components.push_back(std::move(componentCopy));
            refers = refers || RefersToOthers(*component);
        }
    }
    // Most copies (a soil tile, a fog tile) refer to nothing and need no map of the tree.
    if (refers)
        RemapReferences(std::span(pairs).subspan(first));
    pairs.resize(first);
    return root;
}

std::unique_ptr<GameObject> Scene::CopyObjects(const GameObject& original, CopyPairs& pairs)
{
    std::unique_ptr<GameObject> copy = CopyOne(original);
    pairs.emplace_back(&original, copy.get());
    copy->children.reserve(original.children.size());
    for (const auto& child : original.children) {
        std::unique_ptr<GameObject> childCopy = CopyObjects(*child, pairs);
        childCopy->parentObject = copy.get();
        copy->children.push_back(std::move(childCopy));
    }
    return copy;
}

void Scene::RemapReferences(std::span<const CopyPair> pairs)
{
    CopyMap copies;
    for (auto [source, copy] : pairs) {
        copies.Add(source, copy);
        for (std::size_t i = 0; i < source->components.size(); ++i)
            copies.Add(source->components[i].get(), copy->components[i].get());
    }
    for (auto [source, copy] : pairs)
        for (const auto& component : copy->components)
            for (const Field& field : component->classInfo->fields)
                if (field.remap)
                    field.remap(*component, copies);
}

GameObject& Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent)
{
    std::unique_ptr<GameObject> root = Copy(original);
    GameObject& created = *root;
    Adopt(std::move(root), parent);
    created.SetPosition(position);
    created.SetRotation(rotation);
    Enter(created);
    return created;
}

void Scene::Enter(GameObject& root)
{
    const std::size_t first = entering.size();
    root.ForEachInTree([&](GameObject& object) {
        object.owningScene = this;
        for (const auto& component : object.components)
            entering.push_back(component.get());
    });
    const std::size_t last = entering.size();
    // Only a later component's Awake can find the tree removed by an earlier one: a tree of
    // one component needs no handle (nor the allocation of the object's first one).
    const Ref<GameObject> alive = last - first > 1 ? Ref<GameObject>(root) : Ref<GameObject>();
    for (std::size_t i = first; i < last; ++i) {
        Component* component = entering[i];
        if ((i == first || alive) && !component->owner->destroying)
            Attach(*component);
    }
    entering.resize(first);
}

void Scene::Attach(Component& component)
{
    for (int hook = 0; hook < 3; ++hook)
        if (component.classInfo->hooks & hookBits[hook]) {
            component.hookSlot[hook] = static_cast<int>(hooked[hook].size());
            hooked[hook].push_back(&component);
        }
    component.startSlot = static_cast<int>(starting.size());
    starting.push_back(&component);
    component.Awake();
}

void Scene::Detach(Component& component)
{
    for (int hook = 0; hook < 3; ++hook)
        if (component.hookSlot[hook] >= 0) {
            hooked[hook][static_cast<std::size_t>(component.hookSlot[hook])] = nullptr;
            component.hookSlot[hook] = -1;
        }
    if (component.startSlot >= 0) {
        starting[static_cast<std::size_t>(component.startSlot)] = nullptr;
        component.startSlot = -1;
    }
    routines.StopAll(component);
    routines.CancelAllInvokes(component);
}

void Scene::Destroy(GameObject& object, float delay)
{
    if (delay > 0.0f)
        delayedRemovals.push_back({Ref<GameObject>(object), Time::timePrecise() + delay});
    else
        removals.emplace_back(object);
}

void Scene::Destroy(Component& component) { componentRemovals.emplace_back(component); }

void Scene::DestroyImmediate(GameObject& object) { RemoveNow(object); }

void Scene::DestroyImmediate(std::span<GameObject* const> objects)
{
    // Handles, as an OnDestroy may remove another of the objects, or a parent of one.
    const std::vector<Ref<GameObject>> batch(objects.begin(), objects.end());
    std::vector<Ref<GameObject>> takenDown;
    for (const Ref<GameObject>& object : batch)
        if (object && TakeDown(*object))
            takenDown.push_back(object);
    // One that stands below another leaving object goes with that one's tree.
    const auto belowLeaving = [](const GameObject& object) {
        for (const GameObject* above = object.parentObject; above; above = above->parentObject)
            if (above->destroying)
                return true;
        return false;
    };
    std::vector<GameObject*> leaving;
    std::vector<GameObject*> parents;
    for (const Ref<GameObject>& object : takenDown)
        if (object && !belowLeaving(*object)) {
            leaving.push_back(object.Get());
            parents.push_back(object->parentObject);
        }
    std::sort(leaving.begin(), leaving.end());
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    const auto isLeaving = [&](const std::unique_ptr<GameObject>& child) { return std::binary_search(leaving.begin(), leaving.end(), child.get()); };
    for (GameObject* parent : parents)
        std::erase_if(parent ? parent->children : roots, isLeaving); // frees the trees here
}

bool Scene::TakeDown(GameObject& object)
{
    if (object.destroying)
        return false;
    std::vector<Component*> leaving;
    object.ForEachInTree([&](GameObject& each) {
        if (each.destroying)
            return; // taken down already, with everything below it
        each.destroying = true;
        for (const auto& component : each.components)
            leaving.push_back(component.get());
    });
    for (Component* component : leaving)
        component->OnDestroy();
    for (Component* component : leaving)
        Detach(*component);
    return true;
}

void Scene::RemoveNow(GameObject& object)
{
    if (TakeDown(object))
        object.DetachFromParent(); // the returned owner frees the tree here
}

void Scene::RunStarts()
{
    // A waiting component that was switched on but stood in an inactive object can start only
    // after some object was switched or moved; one that was switched off is looked at every
    // pass, as nothing tells when it is switched on. Until one of those, a pass looks only at
    // the components that came since the last one.
    const bool othersStillWait = GameObject::HierarchyChanges() == startsCheckedAt && !someStartSwitchedOff;
    const std::size_t first = othersStillWait ? startsWaiting : 0;
    if (first == starting.size())
        return;
    startsCheckedAt = GameObject::HierarchyChanges(); // before the starts, which may switch objects
    if (first == 0)
        someStartSwitchedOff = false;
    // Start runs once, before the first Update or FixedUpdate of the component; starts
    // may create more components, which start in the same pass.
    for (std::size_t i = first; i < starting.size(); ++i) {
        Component* component = starting[i];
        if (!component)
            continue;
        if (component->IsActiveAndEnabled()) {
            starting[i] = nullptr;
            component->startSlot = -1;
            component->started = true;
            component->Start();
        } else if (!component->enabled) {
            someStartSwitchedOff = true;
        }
    }
    starting.erase(std::remove(starting.begin() + static_cast<std::ptrdiff_t>(first), starting.end(), nullptr), starting.end());
    for (std::size_t i = first; i < starting.size(); ++i)
        starting[i]->startSlot = static_cast<int>(i);
    startsWaiting = starting.size();
    // Building a battle leaves room for tens of thousands; a frame needs a few.
    if (starting.capacity() > 4 * starting.size() + keptStartRoom)
        starting.shrink_to_fit();
}

void Scene::RunHook(int hook)
{
    auto& list = hooked[hook];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->started || !component->IsActiveAndEnabled())
            continue;
        switch (hook) {
        case updateHook:
            component->Update();
            break;
        case fixedUpdateHook:
            component->FixedUpdate();
            break;
        default:
            component->LateUpdate();
            break;
        }
    }
    if (std::find(list.begin(), list.end(), nullptr) == list.end())
        return;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->hookSlot[hook] = static_cast<int>(i);
}

void Scene::Frame(float frameTime, const std::function<void()>& render)
{
    Time::BeginFrame(frameTime);
    Step(render);
}

void Scene::Step(const std::function<void()>& render)
{
    Scene* outer = current;
    current = this;
    RunStarts();
    while (Time::IsDue(physicsTime + Time::fixedDeltaTime)) {
        physicsTime += Time::fixedDeltaTime;
        RunHook(fixedUpdateHook);
        routines.ResumePhysicsStep();
        if (physics)
            physics->Step(Time::fixedDeltaTime);
        RunStarts();
    }
    RunHook(updateHook);
    RunDelayedRemovals();
    routines.ResumeFrame();
    RunHook(lateUpdateHook);
    if (render)
        render();
    routines.ResumeEndOfFrame();
    FlushRemovals();
    current = outer;
}

void Scene::RunDelayedRemovals()
{
    for (const DelayedRemoval& removal : delayedRemovals)
        if (Time::IsDue(removal.due) && removal.object)
            removals.push_back(removal.object);
    std::erase_if(delayedRemovals, [](const DelayedRemoval& removal) { return Time::IsDue(removal.due) || !removal.object; });
}

void Scene::FlushRemovals()
{
    // Removals may request more removals (OnDestroy); they all go at this one point.
    while (!removals.empty() || !componentRemovals.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentRemovals);
        for (const Ref<Component>& component : components)
            if (component && !component->owner->destroying) {
                component->OnDestroy();
                Detach(*component);
                component->owner->RemoveComponent(*component);
            }
        std::vector<Ref<GameObject>> objects;
        objects.swap(removals);
        for (const Ref<GameObject>& object : objects)
            if (object)
                RemoveNow(*object);
    }
}

GameObject* Scene::Find(std::string_view name) const
{
    std::function<GameObject*(const GameObject&)> search = [&](const GameObject& object) -> GameObject* {
        for (const auto& child : object.children) {
            if (child->name == name)
                return child.get();
            if (GameObject* found = search(*child))
                return found;
        }
        return nullptr;
    };
    for (const auto& root : roots) {
        if (root->name == name)
            return root.get();
        if (GameObject* found = search(*root))
            return found;
    }
    return nullptr;
}

std::size_t Scene::HookedCount() const
{
    std::size_t count = 0;
    for (const auto& list : hooked)
        count += static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const Component* c) { return c != nullptr; }));
    return count;
}
}
