/*
 * Runs a caster's mana and cool-downs on routines. Start launches one endless refill, while each
 * AbilityUse takes the cost and launches its own wait, which raises one flag and later lowers it.
 * AbilityUse tests neither mana nor flag, so both must be checked before the call.
 */
#include "magic/Wizard.h"

#include "core/Ability.h"
#include "magic/Spellcaster.h"

#include <algorithm>

namespace
{
constexpr float regenerationPeriod = 1.0f;
}

void Wizard::Describe(engine::ClassBuilder<Wizard>& c)
{
    c.Name("Wizard").Field("spellcaster", &Wizard::spellcaster).Field("mana", &Wizard::mana).Field("regeneration", &Wizard::regeneration);
}

void Wizard::Start()
{
    StartRoutine("Regeneration", Regeneration());
}

void Wizard::AbilityUse(int id, const Ability& ability)
{
    mana -= static_cast<float>(ability.mana);
    StartRoutine("AbilityWait", AbilityWait(id, ability.cooldown));
}

void Wizard::Mana(float value)
{
    mana += value;
}

bool Wizard::ManaMax() const
{
    return mana >= manaFull;
}

void Wizard::SetRegeneration(float value)
{
    // The value comes on top of a base rate of 1: 0.5 gives 1.5 per second, and 0 restores the
    // default.
    regeneration = value + 1.0f;
}

bool Wizard::IsUsed(int id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < used.size() && used[static_cast<std::size_t>(id)];
}

engine::Routine Wizard::AbilityWait(int id, float time)
{
    if (id < 0 || static_cast<std::size_t>(id) >= used.size())
        co_return;
    used[static_cast<std::size_t>(id)] = true;
    co_await engine::WaitSeconds{time};
    used[static_cast<std::size_t>(id)] = false;
}

engine::Routine Wizard::Regeneration()
{
    for (;;) {
        co_await engine::WaitSeconds{regenerationPeriod};
        // At 99.5 with a rate of 1, the sum of 100.5 is cut to 100.
        mana = std::min(mana + regeneration, manaFull);
    }
}
