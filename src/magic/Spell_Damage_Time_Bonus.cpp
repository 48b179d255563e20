#include "magic/Spell_Damage_Time_Bonus.h"

#include "core/Data.h"
#include "magic/SpellInfo.h"
#include "units/Attack.h"

#include <utility>

Spell_Damage_Time_Bonus::Spell_Damage_Time_Bonus(std::shared_ptr<SpellAction> bonus, float multiplier) : bonus(std::move(bonus)), multiplier(multiplier) {}

// A dead or removed owner gets no bonus: healing would otherwise land on a body.
void Spell_Damage_Time_Bonus::Action(Data& data, const SpellInfo& info)
{
    Spell_Damage_Time::Action(data, info);
    if (bonus && Attack::Exists(info.data))
        bonus->Bonus(*info.data, info.value * multiplier);
}
