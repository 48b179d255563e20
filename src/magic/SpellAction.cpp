/*
 * Gives spells empty hooks to override as needed and one shared way to deal damage.
 */
#include "magic/SpellAction.h"

#include "core/Data.h"
#include "magic/SpellInfo.h"

void SpellAction::Action(Data&, const SpellInfo&) {}

void SpellAction::ActionEnd(Data&, const SpellInfo&) {}

void SpellAction::ActionStart(Data&, const SpellInfo&) {}

void SpellAction::Bonus(Data&, float) {}

void SpellAction::MagicDamage(Data& data, const SpellInfo& info)
{
    // A strength of 30 is passed on as -30.
    data.Health(info.data.Get(), -info.value, true);
}
