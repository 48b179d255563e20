#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Component;
class Scene;

// A scene object: name, tag, layer, active flag, a transform with an ordered list of owned
// children, and components. Objects outside any scene (templates) never run their hooks.
class GameObject : public Object
{
public:
    explicit GameObject(std::string name = "GameObject") : name(std::move(name)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    bool activeSelf() const { return active; }
    // Cached: the walk up the parents runs again only after some object anywhere was
    // switched or moved to another parent.
    bool activeInHierarchy() const;
    void SetActive(bool value);
    Scene* scene() const { return owningScene; }

    // Transform. Local values are relative to the parent; world values are derived.
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 forward() const { return rotation() * Vector3(0.0f, 0.0f, 1.0f); }
    Vector3 right() const { return rotation() * Vector3(1.0f, 0.0f, 0.0f); }
    Vector3 up() const { return rotation() * Vector3(0.0f, 1.0f, 0.0f); }
    void LookAt(Vector3 target, Vector3 worldUp = Vector3(0.0f, 1.0f, 0.0f));
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Hierarchy. Children are owned; re-parenting moves ownership.
    GameObject* parent() const { return parentObject; }
    // Does nothing for a root outside every scene (a template's root): its owner holds it.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Takes a new object as the last child; in a scene it wakes up there.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    int childCount() const { return static_cast<int>(children.size()); }
    GameObject& GetChild(int index) const { return *children[static_cast<std::size_t>(index)]; }
    GameObject* Find(std::string_view path) const; // "Child" or "Child/Grandchild"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // The children before the last `count` and the last `count` are each in the order of
    // `less`: merges the two runs, the earlier first among equals. One pass for many moves
    // that would each search and shift the list.
    void MergeLastChildren(int count, bool (*less)(const GameObject&, const GameObject&));

    // Components.
    template <class T>
    T& AddComponent()
    {
        return static_cast<T&>(AddComponent(ComponentRegistry::Of<T>()));
    }
    Component& AddComponent(const ClassInfo& info);
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : components)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const
    {
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : children)
            if (T* found = child->GetComponentInChildren<T>())
                return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found) const
    {
        for (const auto& component : components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        for (const auto& child : children)
            child->GetComponentsInChildren(found);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Creation and removal in the current scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static void Destroy(GameObject& object, float delay = 0.0f);
    static void Destroy(Component& component);
    static void DestroyImmediate(GameObject& object);
    bool IsBeingDestroyed() const { return destroying; }
    // Grows whenever an object is switched on or off or moved to another parent, anywhere.
    static std::uint64_t HierarchyChanges() { return hierarchyChanges; }

private:
    friend class Scene;
    friend class TemplateLibrary;

    std::unique_ptr<GameObject> DetachFromParent();
    std::unique_ptr<Component> RemoveComponent(const Component& component);
    template <class Visit>
    void ForEachInTree(const Visit& visit)
    {
        visit(*this);
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->ForEachInTree(visit);
    }

    // Counts switches and parent changes of every object: a cached answer of
    // activeInHierarchy taken at another count may be stale.
    static inline std::uint64_t hierarchyChanges = 1;

    bool active = true;
    bool destroying = false;
    mutable bool activeInHierarchyCached = true;
    mutable std::uint64_t activeInHierarchyTakenAt = 0;
    Scene* owningScene = nullptr;
    GameObject* parentObject = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};
}

#include "engine/Component.h"
