/*
 * Counts down once per damage computation: from 2, two calls pay and the third detaches.
 */
#include "units/Attack_Improvement_Damage.h"

#include "core/Data.h"
#include "units/Attack.h"

float Attack_Improvement_Damage::AttackStart(Data& source, Data&)
{
    if (amount-- != 0)
        return value;
    if (source.attack)
        source.attack->AttackEffectSetNull();
    return 0.0f;
}
