/*
 * Prepares casters, corpses and ability records on top of a combat field and sends casts through
 * the side's own executor. The constructor first loads the visual template, then extends the race
 * and rebuilds both sides' bonus records, all before an entity exists. Each caster is made by the
 * battle or the field and then given its mana and flags; heroes get their spell levels last. A
 * cast sets the executor's state and starts it, after which tests let time run and look at the
 * units or the message line.
 */
#include "support/MagicField.h"

#include "control/UI.h"
#include "core/Ability.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Spell.h"
#include "core/Unit.h"
#include "engine/GameObject.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Corpse.h"
#include "magic/Environment.h"
#include "magic/HeroStat.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

namespace
{
const char* const visualText = R"({"name": "Glow", "children": [{"name": "Light"}]})";

Unit SummonableType(const char* name, int groupId, int health, float damage)
{
    Unit unit;
    unit.Name = name;
    unit.groupId = groupId;
    unit.health = health;
    unit.damage = damage;
    unit.size = 0.3f;
    unit.priority = true;
    unit.buildingInfo = BuildingInfo(100, 0, 3, 20.0f);
    return unit;
}

// The side's bonus records again, one per type by groupId, now that the race has more types.
void RebuildUpgrades(Contender& side, Race& race)
{
    // These pointers lead into the race's vectors, so the records made from them hold only while
    // those vectors do not grow again.
    std::vector<StatisticCommon*> types;
    for (Building& building : race.building)
        types.push_back(&building);
    for (Unit& unit : race.unit)
        types.push_back(&unit);
    for (Hero& hero : race.hero)
        types.push_back(&hero);
    // The old records are dropped and the slots filled by groupId, so the ids must run from 0 to
    // size - 1 without gaps or repeats. The five first types plus three summons give eight slots,
    // and the highest id, 7, fits the last one.
    side.upgrade.assign(types.size(), Upgrade(nullptr));
    for (StatisticCommon* type : types)
        side.upgrade[static_cast<std::size_t>(type->groupId)].statistic = type;
}
}

MagicField::MagicField()
    : battle(field.battle),
      user(battle.user),
      computer(battle.computer)
{
    std::vector<std::string> problems;
    templates.LoadText("magic", visualText, problems);
    // Throws instead of recording a failure, so no test runs with a field whose visual is missing.
    if (!problems.empty())
        throw std::runtime_error(problems.front());
    AddSummonableTypes();
}

// Before any entity exists: entities point at their type and at the side's bonus record.
void MagicField::AddSummonableTypes()
{
    Race& race = battle.race;
    // The push order must match the class constants: behind footman 0 and archer 1 these land at
    // 2, 3 and 4. That index is not the groupId, which is 5, 6 and 7.
    race.unit.push_back(SummonableType("Glutton", 5, 300, 20.0f));
    race.unit.push_back(SummonableType("Skeleton", 6, 80, 12.0f));
    race.unit.push_back(SummonableType("Water Elemental", 7, 200, 16.0f));
    engine::GameObject& footman = field.Template("Footman");
    for (Unit& unit : race.unit)
        unit.prefab = &footman;
    // Comes after the last push_back, since growing race.unit may move its elements and leave
    // earlier pointers dangling.
    RebuildUpgrades(user, race);
    RebuildUpgrades(computer, race);
}

Data& MagicField::Equip(Data& data, float mana)
{
    // A Wizard already linked to the entity is reused, so that it does not end up with two mana
    // pools; otherwise one is added and linked below.
    Wizard& wizard = data.wizard ? *data.wizard : data.gameObject().AddComponent<Wizard>();
    wizard.used.assign(commands, false);
    wizard.mana = mana;
    data.wizard = wizard;
    return data;
}

Data& MagicField::Levels(Data& hero, std::array<int, 4> spellLevel)
{
    // Works for heroes only: both the spellcaster and its heroStat are dereferenced unchecked.
    hero.GetSpellcaster()->heroStat->spellLevel = spellLevel;
    return hero;
}

Data& MagicField::MakeCaster(Contender& side, Vector3 position, float mana)
{
    return Equip(battle.MakeUnit(side, SmallBattle::footman, position), mana);
}

Data& MagicField::MakeHero(Contender& side, Vector3 position, std::array<int, 4> spellLevel, float mana)
{
    return Levels(Equip(battle.MakeHero(side, position), mana), spellLevel);
}

Data& MagicField::MakeFightingHero(Contender& side, Vector3 position, std::array<int, 4> spellLevel, float mana)
{
    return Levels(Equip(field.MakeHeroFighter(side, position), mana), spellLevel);
}

Data& MagicField::MakeUnit(Contender& side, int unit, Vector3 position)
{
    return battle.MakeUnit(side, unit, position);
}

Data& MagicField::MakeFighter(Contender& side, int unit, Vector3 position)
{
    return field.MakeFighter(side, unit, position);
}

Corpse& MagicField::MakeCorpse(Contender& side, int unit, Vector3 position)
{
    // The copy comes from the environment's corpse template, which must carry a Corpse component.
    // Beginning then gives it its side and type, with unit as an index into race.unit.
    engine::GameObject& copy = engine::GameObject::Instantiate(*field.environment.corpse, position, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Corpse& corpse = *copy.GetComponent<Corpse>();
    corpse.Beginning(side, battle.race.unit[static_cast<std::size_t>(unit)]);
    return corpse;
}

Ability& MagicField::NewAbility(const std::string& name)
{
    // The deque keeps references to earlier records valid as new ones are appended, so a test may
    // hold several at once.
    Ability& ability = abilities.emplace_back();
    ability.Name = name;
    ability.prefab = templates.Find(visualName);
    return ability;
}

Spell& MagicField::NewSpell(const std::string& name, float value, float levelBonus)
{
    Spell& spell = spells.emplace_back();
    spell.Name = name;
    spell.prefab = templates.Find(visualName);
    spell.value = value;
    spell.levelBonus = levelBonus;
    return spell;
}

CapabilityTarget MagicField::At(Vector3 point)
{
    return CapabilityTarget(point);
}

CapabilityTarget MagicField::On(Data& aimed)
{
    CapabilityTarget target(aimed.Position());
    // Adds the entity to the point; a target from At carries the point alone.
    target.transform = &aimed.gameObject();
    return target;
}

void MagicField::Cast(Ability& ability, Data& caster, int position, const CapabilityTarget& target)
{
    Start(ability, caster, position, &target);
}

void MagicField::Cast(Ability& ability, Data& caster, int position)
{
    Start(ability, caster, position, nullptr);
}

// The ability and its position are set first because AbilityStart takes only the caster and the
// target. They stay set on the side's executor until its next cast; a null target leaves the
// executor's own in use.
void MagicField::Start(Ability& ability, Data& caster, int position, const CapabilityTarget* target)
{
    AbilitiesMethod& executor = Executor(*caster.contender);
    executor.ability = &ability;
    executor.capabilityId = position;
    executor.AbilityStart(caster, target);
}

AbilitiesMethod& MagicField::Executor(const Contender& side) const
{
    return *side.abilitiesMethod;
}

const std::string& MagicField::Message() const
{
    return battle.ui.lastMessage;
}

void MagicField::Run(float seconds)
{
    field.Run(seconds);
}

std::vector<Data*> MagicField::UnitsOf(const Contender& side, const std::string& unitName)
{
    // Matches by type name, not by address, and leaves out empty references and units marked for
    // destruction.
    std::vector<Data*> units;
    for (const engine::Ref<Data>& unit : side.armyUnit)
        if (unit && !unit->destruction && unit->statistic->Name == unitName)
            units.push_back(unit.Get());
    return units;
}
