/*
 * Heals by the value as given; the multiplier was applied by the caller.
 */
#include "magic/Spell_Heal_Time.h"

#include "core/Data.h"

void Spell_Heal_Time::Bonus(Data& data, float value)
{
    data.HealthState(value);
}
