#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <any>
#include <string>
#include <string_view>

namespace engine
{
class ClassInfo;
class Collider;
class GameObject;
class Scene;

// Behaviour attached to a scene object. Hooks cost nothing unless the class overrides them:
// the scene only calls the hooks a registered class declares (see ClassInfo).
class Component : public Object
{
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner; }
    const ClassInfo& Class() const { return *classInfo; }
    Scene* scene() const;

    bool enabled = true;
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Calls by operation name, through the class's operation table. Unknown names and
    // mismatched argument types answer false.
    bool Call(std::string_view name);
    template <class A>
    bool Call(std::string_view name, A argument) { return CallWith(name, std::any(std::move(argument))); }
    void Invoke(std::string name, float delay);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Routines run on this component and end with it.
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

private:
    friend class GameObject;
    friend class Scene;

    bool CallWith(std::string_view name, std::any argument);

    // Laid out to fill the room after `enabled`.
    bool started = false;
    int startSlot = -1; // position in the scene's list of components waiting for their Start
    GameObject* owner = nullptr;
    const ClassInfo* classInfo = nullptr;
    int hookSlot[3] = {-1, -1, -1}; // positions in the scene's Update, FixedUpdate, LateUpdate lists
};
}

#include "engine/GameObject.h"

namespace engine
{
template <class T>
T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}
}
