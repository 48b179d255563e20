#pragma once

#include "magic/SpellAction.h"

// A blow on contact: an entity the spell reaches takes its strength once in magic damage.
class Spell_Damage : public SpellAction
{
public:
    void ActionStart(Data& data, const SpellInfo& info) override;
};
