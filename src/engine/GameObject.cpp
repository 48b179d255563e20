/*
 * Implements the object tree: transforms, ownership and the component list. World values are
 * worked out by walking up the parents on each call, while activeInHierarchy is cached against a
 * counter shared by all objects. An object is held by its parent, by its scene's roots or, as a
 * root outside a scene, by whoever made it; SetParent moves it by taking the owning pointer out of
 * the old list. Inside a scene, adopting, waking and destroying are left to the Scene.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine
{
GameObject::~GameObject()
{
    // Children first, then components: a component's destructor may still read its object.
    children.clear();
    components.clear();
}

bool GameObject::activeInHierarchy() const
{
    // The counter starts at 1 and the stamp at 0, so the first call computes the answer. Code that
    // changes active or parentObject must raise the counter, or old answers live on.
    if (activeInHierarchyTakenAt == hierarchyChanges)
        return activeInHierarchyCached;
    activeInHierarchyCached = !parentObject ? active : active && parentObject->activeInHierarchy();
    activeInHierarchyTakenAt = hierarchyChanges;
    return activeInHierarchyCached;
}

void GameObject::SetActive(bool value)
{
    if (active == value)
        return;
    active = value;
    ++hierarchyChanges;
}

Vector3 GameObject::position() const
{
    return parentObject ? parentObject->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(Vector3 world)
{
    localPosition = parentObject ? parentObject->InverseTransformPoint(world) : world;
}

Quaternion GameObject::rotation() const
{
    return parentObject ? parentObject->rotation() * localRotation : localRotation;
}

void GameObject::SetRotation(Quaternion world)
{
    // Takes the parent's turn off the wanted one: a parent at yaw 90 and a world yaw of 120 leave
    // a local yaw of 30.
    localRotation = parentObject ? glm::inverse(parentObject->rotation()) * world : world;
}

Vector3 GameObject::lossyScale() const
{
    // Multiplied axis by axis without regard to rotations, so it is only approximate for a rotated
    // child under an unevenly scaled parent.
    return parentObject ? parentObject->lossyScale() * localScale : localScale;
}

Vector3 GameObject::TransformPoint(Vector3 local) const
{
    // Scale, then rotate, then move: with scale 2, a quarter turn about y and position (5, 0, 0),
    // the point (1, 0, 0) becomes (2, 0, 0), (0, 0, -2) and at last (5, 0, -2).
    const Vector3 own = localRotation * (localScale * local) + localPosition;
    return parentObject ? parentObject->TransformPoint(own) : own;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const
{
    // Undoes TransformPoint in reverse, outermost parent first. No component of localScale may be
    // zero, as the last step divides by it.
    const Vector3 inParent = parentObject ? parentObject->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    return unrotated / localScale;
}

void GameObject::LookAt(Vector3 target, Vector3 worldUp)
{
    const Vector3 direction = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::length(direction) < 1e-6f)
        return;
    const Vector3 forwardAxis = glm::normalize(direction);
    // With the default worldUp, looking straight up or down leaves the roll undefined, so +z
    // stands in as up. The limit is about 0.8 degrees from the vertical.
    const Vector3 upAxis = std::abs(glm::dot(forwardAxis, glm::normalize(worldUp))) > 0.9999f ? Vector3(0.0f, 0.0f, 1.0f) : worldUp;
    // quatLookAtLH points +z at the target, matching forward().
    SetRotation(glm::quatLookAtLH(forwardAxis, upAxis));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    if (newParent == parentObject)
        return;
    if (!parentObject && !owningScene)
        return; // a root outside every scene belongs to whoever made it: see AddChild
    for (const GameObject* above = newParent; above; above = above->parentObject)
        if (above == this)
            return; // an object can't become its own descendant
    // The world pose must be read before detaching clears parentObject, and is written back under
    // the new parent. Scale is not carried over: localScale stays, so the size may change.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    ++hierarchyChanges;
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (owningScene)
        owningScene->Adopt(std::move(self), newParent);
    else if (newParent) {
        parentObject = newParent;
        newParent->children.push_back(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child)
{
    GameObject& added = *child;
    ++hierarchyChanges; // the child may have answered activeInHierarchy as a root
    if (owningScene) {
        owningScene->Adopt(std::move(child), this);
        owningScene->Enter(added);
    } else {
        added.parentObject = this;
        children.push_back(std::move(child));
    }
    return added;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent()
{
    // The caller makes sure there is a parent or a scene, since a lone root has no sibling list.
    // The returned pointer owns this object, so dropping it deletes the object.
    auto& siblings = parentObject ? parentObject->children : owningScene->roots;
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    parentObject = nullptr;
    return self;
}

GameObject* GameObject::Find(std::string_view path) const
{
    // "Arm/Hand" looks for a child "Arm", then for "Hand" below it. The first child with a
    // matching name decides: if the rest is missing there, later children of the same name are not
    // tried.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children)
        if (child->name == head)
            return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
    return nullptr;
}

int GameObject::GetSiblingIndex() const
{
    if (!parentObject && !owningScene)
        return 0;
    const auto& siblings = parentObject ? parentObject->children : owningScene->roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    if (!parentObject && !owningScene)
        return;
    auto& siblings = parentObject ? parentObject->children : owningScene->roots;
    const auto from = siblings.begin() + GetSiblingIndex();
    // The clamp turns the huge index of SetAsLastSibling into the last place.
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Only the run between the two places shifts: moving A from 0 to 2 in A B C D gives B C A D.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

void GameObject::MergeLastChildren(int count, bool (*less)(const GameObject&, const GameObject&))
{
    const auto middle = children.end() - std::clamp(count, 0, childCount());
    std::inplace_merge(children.begin(), middle, children.end(), [less](const auto& a, const auto& b) { return less(*a, *b); });
}

Component& GameObject::AddComponent(const ClassInfo& info)
{
    std::unique_ptr<Component> component = info.create();
    // Owner and class are set before Attach hands the component to the scene; its constructor has
    // run without them.
    component->owner = this;
    component->classInfo = &info;
    Component& added = *component;
    components.push_back(std::move(component));
    if (owningScene)
        owningScene->Attach(added);
    return added;
}

std::unique_ptr<Component> GameObject::RemoveComponent(const Component& component)
{
    auto found = std::find_if(components.begin(), components.end(), [&](const auto& own) { return own.get() == &component; });
    if (found == components.end())
        return nullptr;
    // Handed back rather than destroyed, so the caller chooses when the destructor runs.
    std::unique_ptr<Component> removed = std::move(*found);
    components.erase(found);
    return removed;
}

GameObject& GameObject::Create(std::string name, GameObject* parent)
{
    return Scene::Current()->CreateObject(std::move(name), parent);
}

GameObject& GameObject::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent)
{
    return Scene::Current()->Instantiate(original, position, rotation, parent);
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject* parent)
{
    return Scene::Current()->Instantiate(original, original.localPosition, original.localRotation, parent);
}

void GameObject::Destroy(GameObject& object, float delay)
{
    if (object.owningScene)
        object.owningScene->Destroy(object, delay);
}

void GameObject::Destroy(Component& component)
{
    if (Scene* scene = component.scene())
        scene->Destroy(component);
}

void GameObject::DestroyImmediate(GameObject& object)
{
    if (object.owningScene)
        object.owningScene->DestroyImmediate(object);
}
}
