/*
 * Feeds the stored damage into the attacker's health and leaves the hit itself unchanged.
 */
#include "units/Attack_Life_Steal.h"

#include "core/Data.h"
#include "units/Attack.h"

float Attack_Life_Steal::AttackStart(Data& source, Data&)
{
    if (source.attack)
        source.HealthState(value * source.attack->damage);
    return 0.0f;
}
