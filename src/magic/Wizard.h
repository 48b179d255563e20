#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

class Ability;
class Spellcaster;

// A caster's mana pool and its cool-down flags, one per command position. The flags belong
// to the caster, so two casters of one group cool down apart.
class Wizard : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Wizard>& c);

    static constexpr float manaFull = 100.0f;

    float mana = manaFull;
    std::vector<bool> used;               // cool-down flags, one per command position
    engine::Ref<Spellcaster> spellcaster; // the hero component on the same object; empty for other casters
    float regeneration = 1.0f;            // mana regained per second

    void Start() override;

    // Pays for a cast at command position `id` and starts that position's cool-down.
    void AbilityUse(int id, const Ability& ability);
    void Mana(float value); // a gift may go above full until the next regeneration tick
    bool ManaMax() const;
    void SetRegeneration(float value);
    bool IsUsed(int id) const; // positions beyond the flags never cool down

private:
    engine::Routine AbilityWait(int id, float time);
    engine::Routine Regeneration();
};
