#include "magic/Spell_Movement_Attack.h"

#include "core/Data.h"
#include "units/Attack.h"
#include "units/Movement.h"

Spell_Movement_Attack::Spell_Movement_Attack(float attack, float movement) : attack(attack), movement(movement) {}

// A building has no movement and a peaceful unit no attack: only what is there slows.
void Spell_Movement_Attack::ActionEnd(Data& data, const SpellInfo&)
{
    if (data.movement)
        data.movement->SpeedChangeDisable(movement);
    if (data.attack)
        data.attack->SpeedChangeDisable(attack);
}

void Spell_Movement_Attack::ActionStart(Data& data, const SpellInfo&)
{
    if (data.movement)
        data.movement->SpeedChangeEnable(movement);
    if (data.attack)
        data.attack->SpeedChangeEnable(attack);
}
