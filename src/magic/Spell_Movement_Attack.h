#pragma once

#include "magic/SpellAction.h"

// A slowing field: an entity inside walks at (1 - movement) and fights at (1 - attack) of
// its speed until it leaves; leaving divides exactly the same factors out again.
class Spell_Movement_Attack : public SpellAction
{
public:
    Spell_Movement_Attack(float attack, float movement);

    void ActionEnd(Data& data, const SpellInfo& info) override;
    void ActionStart(Data& data, const SpellInfo& info) override;

    float attack;   // reduction of the attack speed factor
    float movement; // reduction of the walking speed factor
};
