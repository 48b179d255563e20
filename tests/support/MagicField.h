#pragma once

#include "engine/TemplateLibrary.h"
#include "engine/Vectors.h"
#include "magic/CapabilityTarget.h"
#include "support/CombatField.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

class Ability;
class AbilitiesMethod;
class Contender;
class Corpse;
class Data;
class Spell;

// A CombatField made ready for casting. The tiny race gains the units that abilities summon
// ("Glutton", "Skeleton", "Water Elemental"); every unit type comes from the plain footman
// template, so summons and raised corpses are real entities of the construction factory.
// Casters carry a mana pool whose cool-down flags cover `commands` positions; heroes also
// carry their progress record with chosen spell levels. Casters are quiet (no body, no
// sensor: they never start a fight of their own) unless made as fighters. Ability and spell records
// are made in code and kept here; "Glow" is a visual template without particles that
// abilities may copy into the world.
//
// Casts go through the side's real executor (`AbilityStart` with the ability set), so the
// handler runs first and payment follows unless it refused.
class MagicField
{
public:
    static constexpr int commands = 4; // cool-down flags of every caster
    // Indexes into race.unit beside SmallBattle's footman and archer.
    static constexpr int glutton = 2;
    static constexpr int skeleton = 3;
    static constexpr int waterElemental = 4;
    inline static const std::string visualName = "Glow";

    MagicField();

    // A quiet footman with `mana` and sized cool-down flags.
    Data& MakeCaster(Contender& side, Vector3 position, float mana = 100.0f);
    // The race's quiet hero with its progress record; `spellLevel` per spell position.
    Data& MakeHero(Contender& side, Vector3 position, std::array<int, 4> spellLevel = {1, 0, 0, 0}, float mana = 100.0f);
    // The same hero as a CombatField fighter: a body, clips and a sensor.
    Data& MakeFightingHero(Contender& side, Vector3 position, std::array<int, 4> spellLevel = {1, 0, 0, 0}, float mana = 100.0f);
    Data& MakeUnit(Contender& side, int unit, Vector3 position);    // quiet
    Data& MakeFighter(Contender& side, int unit, Vector3 position); // a CombatField fighter
    // A corpse of `unit` for `side` lying at `position`, listed after the ones before it.
    Corpse& MakeCorpse(Contender& side, int unit, Vector3 position);

    // Records kept for the whole test; the visual is "Glow".
    Ability& NewAbility(const std::string& name);
    Spell& NewSpell(const std::string& name, float value, float levelBonus = 0.0f);

    static CapabilityTarget At(Vector3 point);
    static CapabilityTarget On(Data& aimed); // the entity and its position
    // `ability` cast by `caster` from command position `position` (its spell position for a
    // hero), through the executor of the caster's side.
    void Cast(Ability& ability, Data& caster, int position, const CapabilityTarget& target);
    void Cast(Ability& ability, Data& caster, int position); // keeps the executor's target
    AbilitiesMethod& Executor(const Contender& side) const;

    const std::string& Message() const; // the user's message line
    void Run(float seconds);
    int LiveCopies(const std::string& name) const { return field.LiveCopies(name); }
    // The side's living units of that type, in army order.
    static std::vector<Data*> UnitsOf(const Contender& side, const std::string& unitName);

    CombatField field;
    SmallBattle& battle;
    Contender& user;
    Contender& computer;
    engine::TemplateLibrary templates;

private:
    void AddSummonableTypes();
    Data& Equip(Data& data, float mana);
    static Data& Levels(Data& hero, std::array<int, 4> spellLevel);
    void Start(Ability& ability, Data& caster, int position, const CapabilityTarget* target);

    std::deque<Ability> abilities;
    std::deque<Spell> spells;
};
