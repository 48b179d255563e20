/*
 * Both callbacks hand over the other collider's game object, and do nothing while no attack is
 * set.
 */
#include "units/Sensor.h"

#include "engine/Collider.h"
#include "units/Attack.h"

void Sensor::OnTriggerEnter(engine::Collider& other)
{
    if (attack)
        attack->NewTarget(other.gameObject());
}

void Sensor::OnTriggerExit(engine::Collider& other)
{
    if (attack)
        attack->RemoveTarget(other.gameObject());
}
