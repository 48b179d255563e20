/*
 * Schedules a summoned entity's death by name, through the operation that Describe registers.
 */
#include "magic/Summon.h"

#include "core/Ability.h"
#include "core/Data.h"

void Summon::Describe(engine::ClassBuilder<Summon>& c)
{
    c.Name("Summon").Operation("End", &Summon::End);
}

void Summon::Beginning(const Ability& ability, Data& summoned)
{
    data = summoned;
    Invoke("End", ability.duration);
}

void Summon::End()
{
    // An entity already gone leaves nothing to kill.
    if (data)
        data->Death();
}
