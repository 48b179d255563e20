#include "core/HeroUpgrade.h"

bool HeroUpgrade::Check(Data&) const
{
    return false;
}
