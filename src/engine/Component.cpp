/*
 * Passes a component's timed calls and routines to the scheduler of its owner's scene, and its
 * calls by name to its class's operation table. The scene is looked up through the owner on each
 * call, so a component with no owner, or whose owner is in no scene, ignores these requests and
 * answers false to the queries.
 */
#include "engine/Component.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine
{
Scene* Component::scene() const { return owner ? owner->scene() : nullptr; }

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->activeInHierarchy(); }

bool Component::Call(std::string_view name)
{
    // classInfo is null until GameObject::AddComponent sets it, so a constructor must not call
    // this. The null argument tells the operation that none was given.
    const ClassInfo::Operation* operation = classInfo->FindOperation(name);
    return operation && (*operation)(*this, nullptr);
}

bool Component::CallWith(std::string_view name, std::any argument)
{
    const ClassInfo::Operation* operation = classInfo->FindOperation(name);
    // The operation gets the address of this call's own std::any, which ends with the call.
    return operation && (*operation)(*this, &argument);
}

void Component::Invoke(std::string name, float delay)
{
    if (Scene* own = scene())
        own->scheduler().Invoke(*this, std::move(name), delay);
}

void Component::CancelInvoke(std::string_view name)
{
    if (Scene* own = scene())
        own->scheduler().CancelInvoke(*this, name);
}

void Component::CancelInvoke()
{
    if (Scene* own = scene())
        own->scheduler().CancelAllInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const
{
    Scene* own = scene();
    return own && own->scheduler().IsInvoking(*this, name);
}

void Component::StartRoutine(std::string name, Routine routine)
{
    if (Scene* own = scene())
        own->scheduler().Start(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name)
{
    if (Scene* own = scene())
        own->scheduler().Stop(*this, name);
}

void Component::StopAllRoutines()
{
    if (Scene* own = scene())
        own->scheduler().StopAll(*this);
}

bool Component::IsRoutineRunning(std::string_view name) const
{
    Scene* own = scene();
    return own && own->scheduler().IsRunning(*this, name);
}
}
