#pragma once

#include "magic/AbilitiesMethod.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

class Ability;

// The handlers of the abilities that act directly on units, on the caster or on corpses,
// each named after its ability without blanks. They run inside a cast and read the cast from
// the executor; a handler refuses by setting its `communique`, and the cast is then not paid.
class AbilityCatalogue
{
public:
    AbilityCatalogue() = delete;

    struct Entry
    {
        std::string_view name;
        AbilitiesMethod::Handler handler;
    };
    static std::span<const Entry> Handlers();
    // The unit that the ability's handler summons, which its caster's race must have; empty
    // for abilities that summon nothing.
    static std::optional<std::string> SummonedUnit(const Ability& ability);

private:
    // Attack modifiers of the caster.
    static void HeavenlyJustice(AbilitiesMethod& m);
    static void Vampirism(AbilitiesMethod& m);
    // On the tapped unit.
    static void Overtiring(AbilitiesMethod& m);
    static void Sacrifice(AbilitiesMethod& m);
    static void Mercy(AbilitiesMethod& m);
    static void PurifiedLight(AbilitiesMethod& m);
    static void LastLullaby(AbilitiesMethod& m);
    // On a ground point.
    static void BloodyPall(AbilitiesMethod& m);
    static void JudgementDay(AbilitiesMethod& m);
    static void HealGroup(AbilitiesMethod& m);
    static void WaterElemental(AbilitiesMethod& m);
    // On the caster and around it.
    static void DivineProtection(AbilitiesMethod& m);
    static void FrozenShield(AbilitiesMethod& m);
    static void HolyShield(AbilitiesMethod& m);
    static void SuckingTheLife(AbilitiesMethod& m);
    static void SelfSacrifice(AbilitiesMethod& m);
    static void PowerOfKnowlegde(AbilitiesMethod& m);
    // On corpses around the caster.
    static void Resurrection(AbilitiesMethod& m);
    static void Necromancy(AbilitiesMethod& m);
};
