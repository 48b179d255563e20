/*
 * GetData finds an entity only once transform has been set, since the constructor fills in the
 * point alone.
 */
#include "magic/CapabilityTarget.h"

#include "core/Data.h"

CapabilityTarget::CapabilityTarget(Vector3 position) : point(position) {}

Data* CapabilityTarget::GetData() const
{
    return transform ? transform->GetComponent<Data>() : nullptr;
}
