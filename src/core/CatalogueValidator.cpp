/*
 * Tests the records of a race against one another and appends a line of text to the caller's
 * problem list for each broken rule, going on after a finding so that one run can report many.
 * Validating a race first builds two lookups, from name to record kinds and from name to producing
 * buildings, then passes them with a shared Report to a row of separate checks. The checks only
 * read the race, so their order decides nothing but the order of the lines. The ForEach helpers
 * walk several record lists through a common base type. The overload for a list of races adds the
 * rules on ids and names that span races.
 */
#include "core/CatalogueValidator.h"

#include "core/DataProblem.h"
#include "core/Extends.h"
#include "magic/AbilitiesMethod.h"
#include "magic/AbilityCatalogue.h"
#include "magic/Wizard.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace
{
// Values of a building's collecting field; 0 stands for a building that gathers nothing.
constexpr int collectingGold = 1;
constexpr int collectingWood = 2;
constexpr int collectingKinds = 3; // nothing, gold, wood
constexpr int targetKinds = 3;     // ground, unit, either
constexpr int formationClasses = 3;

// The records of one name with their kinds. Ordered, so reports come in a stable order.
using NameIndex = std::map<std::string, std::vector<std::string_view>>;
// Name -> the buildings whose production lists name it.
using Producers = std::map<std::string, std::vector<const Building*>>;

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The letter u is not in the vowel set because "unit" is spoken with a consonant: "improvement"
// becomes "an improvement", "unit" becomes "a unit". An empty kind takes "a".
std::string WithArticle(std::string_view kind)
{
    const bool vowel = !kind.empty() && std::string_view("aeio").find(kind.front()) != std::string_view::npos; // "a unit"
    return (vowel ? "an " : "a ") + std::string(kind);
}

// Calls can be nested to name a place inside a place: Indexed(Indexed("aiUnitCategory", 1) +
// ".name", 0) gives aiUnitCategory[1].name[0].
std::string Indexed(const std::string& field, std::size_t index)
{
    return field + "[" + std::to_string(index) + "]";
}

// Each record adds its kind under its name, so a name shared by a unit and a hero ends up with two
// entries. The views do not copy the text, so kind must outlive the index; the callers pass string
// literals.
template <class Record>
void AddNames(const std::vector<Record>& records, std::string_view kind, NameIndex& index)
{
    for (const Record& record : records)
        index[record.Name].push_back(kind);
}

// The six producible kinds share one name space: a production list may name any of them.
NameIndex ProducibleIndex(const Race& race)
{
    // The order of these calls fixes the order of kinds within an entry. Where records of
    // different kinds share a name, the checks that read front() see the kind that was added
    // first.
    NameIndex index;
    AddNames(race.building, "building", index);
    AddNames(race.unit, "unit", index);
    AddNames(race.hero, "hero", index);
    AddNames(race.ability, "ability", index);
    AddNames(race.amelioration, "amelioration", index);
    AddNames(race.improvement, "improvement", index);
    return index;
}

// Buildings are visited in list order, so the front of an entry is the earliest building that
// lists the name. The pointers lead into race.building, so the result holds only while that vector
// is unchanged. Production lists of units and heroes are not read here.
Producers BuildingProducers(const Race& race)
{
    Producers producers;
    for (const Building& building : race.building)
        for (const std::string& name : building.production)
            producers[name].push_back(&building);
    return producers;
}

// Heroes have a list of their own beside race.unit, so a rule on everything that has statistics
// has to go through this walk to reach them.
void ForEachStatistic(const Race& race, const std::function<void(const StatisticCommon&)>& visit)
{
    for (const Building& record : race.building)
        visit(record);
    for (const Unit& record : race.unit)
        visit(record);
    for (const Hero& record : race.hero)
        visit(record);
}

// Hero spells are visited together with the race's own abilities. They are not part of
// ProducibleIndex, so a rule that must hold for them too has to come through here.
void ForEachAbility(const Race& race, const std::function<void(const Ability&)>& visit)
{
    for (const Ability& record : race.ability)
        visit(record);
    for (const Hero& hero : race.hero)
        for (const Spell& spell : hero.spell)
            visit(spell);
}

// A visitor that accepts the base InformationCommon also fits where one for StatisticCommon or
// Ability is wanted, so it is handed to the two narrower walks unchanged. No list is walked twice,
// which RecordCount depends on.
void ForEachRecord(const Race& race, const std::function<void(const InformationCommon&)>& visit)
{
    ForEachStatistic(race, visit);
    ForEachAbility(race, visit);
    for (const Amelioration& record : race.amelioration)
        visit(record);
    for (const Improvement& record : race.improvement)
        visit(record);
}

// Everything a problem line needs besides its record, field and message.
class Report
{
public:
    // Only references are kept, so the file name, the race and the problem list must outlive the
    // report.
    Report(const std::string& file, const Race& race, std::vector<std::string>& problems) : file(file), race(race), problems(problems) {}

    // An empty record name stands for the race itself: problems in race-wide fields such as
    // constructionId are listed under the race's name. The operator can be const because the list
    // it appends to is held by reference.
    void operator()(const std::string& record, const std::string& field, const std::string& message) const
    {
        problems.push_back(DataProblem::Line(file, record.empty() ? race.Name : record, field, message));
    }

    const std::string& file;
    const Race& race;
    std::vector<std::string>& problems;
};

// The index holds one kind per record, so two kinds under a name mean a clash, whether within one
// list or across lists. A clash gives one line for the name, not one per record: a unit and a hero
// of the same name read "used by 2 records" with "(unit, hero)" at the end.
void CheckUniqueNames(const NameIndex& index, const Report& report)
{
    for (const auto& [name, kinds] : index) {
        if (kinds.size() < 2)
            continue;
        std::string list;
        for (std::string_view kind : kinds)
            list += (list.empty() ? "" : ", ") + std::string(kind);
        report(name, "Name", "used by " + std::to_string(kinds.size()) + " records of " + report.race.Name + " (" + list + ")");
    }
}

// Each name resolves to a record and appears once: the command list holds every entry once.
void CheckNameList(const StatisticCommon& record, const std::string& field, const std::vector<std::string>& names,
                   const std::function<bool(const std::string&)>& exists, const std::string& wanted, const Report& report)
{
    // Only names that exist enter this set, so an unknown name written twice is reported as
    // unknown both times and never as a duplicate. For the list A, B, A with both names known,
    // only index 2 is reported.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!exists(names[i]))
            report(record.Name, Indexed(field, i), Quoted(names[i]) + " names no " + wanted + " of " + report.race.Name);
        else if (!seen.insert(names[i]).second)
            report(record.Name, Indexed(field, i), Quoted(names[i]) + " is listed twice");
    }
}

// The two lists are resolved against different sets. An ability list may name only entries of
// race.ability, so being a hero's spell is not enough, while a production list may name a record
// of any of the six indexed kinds.
void CheckCommandLists(const NameIndex& index, const Report& report)
{
    std::set<std::string> abilityNames;
    for (const Ability& ability : report.race.ability)
        abilityNames.insert(ability.Name);
    const auto isAbility = [&abilityNames](const std::string& name) { return abilityNames.contains(name); };
    const auto isProducible = [&index](const std::string& name) { return index.contains(name); };
    ForEachStatistic(report.race, [&](const StatisticCommon& record) {
        CheckNameList(record, "ability", record.ability, isAbility, "ability", report);
        CheckNameList(record, "production", record.production, isProducible, "record", report);
    });
}

// A side's completed list holds buildings and finished researches only.
void CheckRequirements(const NameIndex& index, const Report& report)
{
    std::set<std::string> completable;
    for (const Building& building : report.race.building)
        completable.insert(building.Name);
    for (const Improvement& improvement : report.race.improvement)
        completable.insert(improvement.Name);
    // An ability counts as a research only if it carries requireUpgrade. Requiring one without the
    // flag ends in the message that it "is an ability, which a side never completes".
    for (const Ability& ability : report.race.ability)
        if (ability.requireUpgrade)
            completable.insert(ability.Name);
    ForEachRecord(report.race, [&](const InformationCommon& record) {
        for (std::size_t i = 0; i < record.requirement.size(); ++i) {
            const std::string& name = record.requirement[i];
            if (completable.contains(name))
                continue;
            // The index separates a name that exists nowhere from one that belongs to the wrong
            // kind of record, so the line tells a misspelling from a misplaced requirement.
            const auto found = index.find(name);
            const std::string message = found == index.end()
                                            ? " names no building or research of " + report.race.Name
                                            : " is " + WithArticle(found->second.front()) + ", which a side never completes";
            report(record.Name, Indexed("requirement", i), Quoted(name) + message);
        }
    });
}

// The binding registers one producing building per record; ameliorations may have several.
void CheckSingleProducer(const NameIndex& index, const Report& report)
{
    std::map<std::string, const Building*> producer;
    for (const Building& building : report.race.building) {
        // Holds the names already met in this building, so a repeated entry is not taken for a
        // second producer. CheckCommandLists reports the repetition, and also the unknown names
        // skipped below.
        std::set<std::string> own;
        for (std::size_t i = 0; i < building.production.size(); ++i) {
            const std::string& name = building.production[i];
            const auto found = index.find(name);
            if (found == index.end() || found->second.front() == "amelioration" || !own.insert(name).second)
                continue;
            // An existing entry is left alone by emplace, so the earliest producer stays: if A, B
            // and C all offer X, then B and C are each reported with A as the producer.
            const auto [first, added] = producer.emplace(name, &building);
            if (!added)
                report(building.Name, Indexed("production", i), Quoted(name) + " is already produced by " + first->second->Name);
        }
    }
}

void CheckIndexConventions(const Producers& producers, const Report& report)
{
    const std::vector<Building>& buildings = report.race.building;
    // The food building has the highest of the three fixed indexes, so 2 + 1 = 3 buildings must
    // exist before any of them is read. A shorter list gets one line and the function returns.
    const int needed = CatalogueValidator::foodBuildingIndex + 1;
    if (static_cast<int>(buildings.size()) < needed) {
        report("", "building", "needs at least " + std::to_string(needed) + " buildings (main, wood, food), found " + std::to_string(buildings.size()));
        return;
    }
    const Building& main = buildings[CatalogueValidator::mainBuildingIndex];
    if (main.collecting != collectingGold)
        report(main.Name, "collecting", "the first building is the main building and must gather gold (1), found " + std::to_string(main.collecting));
    // The lookup is filled from the production lists of buildings only, so finding the main
    // building in it means that some building turns into it.
    if (const auto found = producers.find(main.Name); found != producers.end())
        report(main.Name, "Name", "the first building is the main building and must not be an upgrade, but " + found->second.front()->Name + " produces it");
    const Building& wood = buildings[CatalogueValidator::woodBuildingIndex];
    if (wood.collecting != collectingWood)
        report(wood.Name, "collecting", "the second building is the wood building and must gather wood (2), found " + std::to_string(wood.collecting));
    const Building& food = buildings[CatalogueValidator::foodBuildingIndex];
    if (food.foodProduction <= 0)
        report(food.Name, "foodProduction", "the third building is the food building and must supply food, found " + std::to_string(food.foodProduction));
}

void CheckBuildings(const Report& report)
{
    for (const Building& building : report.race.building) {
        // The limit is one past the highest kind: 0, 1 and 2 pass, while -1 and 3 are reported.
        if (building.collecting < 0 || building.collecting >= collectingKinds)
            report(building.Name, "collecting", "must be 0 (nothing), 1 (gold) or 2 (wood), found " + std::to_string(building.collecting));
        if (building.buildingInfo.time <= 0.0f)
            report(building.Name, "buildingInfo.time", "must be above 0: a building gains its health over its build time");
    }
}

// A record that needs itself could never be had, and a building that offers itself as an
// upgrade would turn into what it already is.
void CheckSelfReference(const Report& report)
{
    // This needs a check of its own because a record's own name does resolve: a building that
    // requires itself passes CheckRequirements, and one that produces itself passes
    // CheckCommandLists.
    ForEachRecord(report.race, [&report](const InformationCommon& record) {
        for (std::size_t i = 0; i < record.requirement.size(); ++i)
            if (record.requirement[i] == record.Name)
                report(record.Name, Indexed("requirement", i), "the record requires itself");
    });
    ForEachStatistic(report.race, [&report](const StatisticCommon& record) {
        for (std::size_t i = 0; i < record.production.size(); ++i)
            if (record.production[i] == record.Name)
                report(record.Name, Indexed("production", i), "the record produces itself");
    });
}

// A fighter's hits land within its attack range, so one of range 0 never lands any.
void CheckFighters(const Report& report)
{
    ForEachStatistic(report.race, [&report](const StatisticCommon& record) {
        // Types with no damage are exempt and may leave their range at 0.
        if (record.damage > 0.0f && record.attackRange <= 0.0f)
            report(record.Name, "attackRange", "must be above 0 for a type that deals damage");
    });
}

void CheckConstruction(const Report& report)
{
    const std::vector<int>& ids = report.race.constructionId;
    // Entries of constructionId are positions in race.building, so with 10 buildings the values 0
    // to 9 pass. Too many entries do not end the check; those beyond the panel's size are still
    // tested against this range.
    const int count = static_cast<int>(report.race.building.size());
    if (static_cast<int>(ids.size()) > CatalogueValidator::buildListMaximum)
        report("", "constructionId", std::to_string(ids.size()) + " entries, but the build panel holds " + std::to_string(CatalogueValidator::buildListMaximum));
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (ids[k] < 0 || ids[k] >= count)
            report("", Indexed("constructionId", k), std::to_string(ids[k]) + " is not an index of building (" + std::to_string(count) + " buildings)");
}

void CheckHeroes(const Report& report)
{
    for (const Hero& hero : report.race.hero) {
        if (static_cast<int>(hero.spell.size()) < CatalogueValidator::spellsPerHero)
            report(hero.Name, "spell", "a hero needs at least " + std::to_string(CatalogueValidator::spellsPerHero) + " spells, found " + std::to_string(hero.spell.size()));
        // Made anew for each hero, so two heroes may have spells of the same name, but one hero
        // may not.
        std::set<std::string> names;
        for (std::size_t i = 0; i < hero.spell.size(); ++i) {
            const Spell& spell = hero.spell[i];
            // A spell's id must equal its place in the hero's list: the first spell carries 0, the
            // fourth 3. The line is filed under the spell and names the hero at its end.
            if (spell.id != static_cast<int>(i))
                report(spell.Name, "id", std::to_string(spell.id) + " is not the spell's index " + std::to_string(i) + " in " + hero.Name);
            if (!names.insert(spell.Name).second)
                report(hero.Name, Indexed("spell", i) + ".Name", Quoted(spell.Name) + " is used by two spells of the hero");
        }
    }
}

void CheckUnits(const Report& report)
{
    // Takes the Unit base so that the same rule serves both units and heroes.
    const auto check = [&report](const Unit& unit) {
        if (unit.formationPosition < 0 || unit.formationPosition >= formationClasses)
            report(unit.Name, "formationPosition", "must be 0, 1 or 2, found " + std::to_string(unit.formationPosition));
    };
    for (const Unit& unit : report.race.unit)
        check(unit);
    for (const Hero& hero : report.race.hero)
        check(hero);
}

// Only race.unit is searched, so a hero or a building of that name does not satisfy a summoning
// ability.
bool HasUnit(const Race& race, const std::string& name)
{
    return std::any_of(race.unit.begin(), race.unit.end(), [&name](const Unit& unit) { return unit.Name == name; });
}

// A cast runs the handler named after the ability; a passive spell without one is skipped.
void CheckHandler(const Ability& ability, const Report& report)
{
    // The lookup uses the name as RemoveSpace returns it, and the message quotes that form, since
    // it is the one a handler must be registered under.
    const std::string handler = Extends::RemoveSpace(ability.Name);
    // A cost of exactly manaFull passes, because a caster with full mana can still pay it. Passive
    // abilities are exempt from this test and from the handler test, but not from the one on
    // summoned units.
    if (!ability.passive && static_cast<float>(ability.mana) > Wizard::manaFull)
        report(ability.Name, "mana", std::to_string(ability.mana) + " is more than a caster's mana ever regains (" + std::to_string(static_cast<int>(Wizard::manaFull)) + "), so it could hardly ever be cast");
    if (!ability.passive && !AbilitiesMethod::FindHandler(handler))
        report(ability.Name, "Name", "no ability handler is named " + Quoted(handler) + ", so casting it would do nothing");
    if (const std::optional<std::string> summoned = AbilityCatalogue::SummonedUnit(ability); summoned && !HasUnit(report.race, *summoned))
        report(ability.Name, "Name", "it summons " + WithArticle("unit") + " named " + Quoted(*summoned) + ", which " + report.race.Name + " lacks");
}

void CheckAbilities(const Producers& producers, const Report& report)
{
    ForEachAbility(report.race, [&report](const Ability& ability) {
        if (ability.target < 0 || ability.target >= targetKinds)
            report(ability.Name, "target", "must be 0 (ground), 1 (unit) or 2 (either), found " + std::to_string(ability.target));
        CheckHandler(ability, report);
    });
    // Casters may use a research ability only once a building has researched it, and a
    // building shows an ability only as a research.
    for (const Ability& ability : report.race.ability) {
        // The flag and the production lists must agree: an ability is either flagged and produced
        // by a building, or neither. Each test below catches one of the two mismatches. Hero
        // spells are left out, since they are not in race.ability.
        const auto producer = producers.find(ability.Name);
        if (ability.requireUpgrade && producer == producers.end())
            report(ability.Name, "requireUpgrade", "no building researches it, so casters could never use it");
        if (!ability.requireUpgrade && producer != producers.end())
            report(ability.Name, "requireUpgrade", producer->second.front()->Name + " offers it as a research, but it needs none, so the button never shows");
    }
}

void CheckUnitCategories(const Report& report)
{
    std::set<std::string> units;
    for (const Unit& unit : report.race.unit)
        units.insert(unit.Name);
    // Heroes are not in the set built above, so a hero's name in a category is reported like an
    // unknown one. A wrong third name in the second category is listed as
    // aiUnitCategory[1].name[2].
    const std::vector<UnitCategory>& categories = report.race.aiUnitCategory;
    for (std::size_t k = 0; k < categories.size(); ++k)
        for (std::size_t i = 0; i < categories[k].name.size(); ++i)
            if (!units.contains(categories[k].name[i]))
                report("", Indexed(Indexed("aiUnitCategory", k) + ".name", i), Quoted(categories[k].name[i]) + " names no unit of " + report.race.Name);
}
}

void CatalogueValidator::Validate(const Race& race, const std::string& file, std::vector<std::string>& problems)
{
    // The report and both lookups refer to the race and serve all checks below, so the race must
    // not change until they are done. Lines are added after those already in the list; nothing is
    // cleared.
    const Report report(file, race, problems);
    const NameIndex index = ProducibleIndex(race);
    const Producers producers = BuildingProducers(race);
    CheckUniqueNames(index, report);
    CheckCommandLists(index, report);
    CheckRequirements(index, report);
    CheckSingleProducer(index, report);
    CheckIndexConventions(producers, report);
    CheckBuildings(report);
    CheckSelfReference(report);
    CheckFighters(report);
    CheckConstruction(report);
    CheckHeroes(report);
    CheckUnits(report);
    CheckAbilities(producers, report);
    CheckUnitCategories(report);
}

// Both lists run in parallel: files[i] belongs to races[i], so files needs at least as many
// entries as races.
void CatalogueValidator::Validate(const std::vector<Race>& races, const std::vector<std::string>& files, std::vector<std::string>& problems)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < races.size(); ++i) {
        const Race& race = races[i];
        const std::string& file = files[i];
        if (race.id != static_cast<int>(i))
            problems.push_back(DataProblem::Line(file, race.Name, "id", std::to_string(race.id) + " is not the race's place " + std::to_string(i) + " in the catalogue list"));
        // Of two races with the same name, only the later one is reported. Its records are
        // validated all the same.
        if (!names.insert(race.Name).second)
            problems.push_back(DataProblem::Line(file, race.Name, "Name", "another race has the same name"));
        Validate(race, file, problems);
    }
}

// Spells count as records of their own, so a hero with four spells adds five to the result.
int CatalogueValidator::RecordCount(const Race& race)
{
    int count = 0;
    ForEachRecord(race, [&count](const InformationCommon&) { ++count; });
    return count;
}
