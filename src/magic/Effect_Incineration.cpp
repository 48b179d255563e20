#include "magic/Effect_Incineration.h"

#include "core/Ability.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Main.h"

void Effect_Incineration::EffectAction(Data& data, float value)
{
    if (!data.contender)
        return;
    Main::ArmyUnitHealth(Main::ArmyUnitInRange(Main::Enemy(*data.contender), data.Position(), range), &data, -value);
}

// Without an ability in hand (the effect was not begun by a cast) the reach stays 0 and
// nobody is touched.
bool Effect_Incineration::EffectAdd(Data& data, float)
{
    if (data.contender && data.contender->abilitiesMethod)
        if (const Ability* ability = data.Ability())
            range = static_cast<float>(ability->range);
    return false;
}

void Effect_Incineration::EffectRemove(Data&, float) {}
