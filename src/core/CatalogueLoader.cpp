/*
 * Turns the JSON catalogue, race files and general file into records. Each load function parses a
 * document, wraps it in a reader and passes that to Read functions layered like the record
 * classes: information, then statistic, then unit, then hero. A bad field adds a line to the
 * shared problem list and reading goes on, so one run can report many mistakes. Success means that
 * the list did not grow during the call. Template names stay plain strings here;
 * CatalogueTemplates turns them into pointers afterwards.
 */
#include "core/CatalogueLoader.h"

#include "core/Contender.h"
#include "core/General.h"
#include "core/JsonFile.h"
#include "core/JsonRecordReader.h"
#include "engine/LayerCollisionMatrix.h"
#include "engine/LayerMask.h"

#include <filesystem>
#include <functional>

namespace
{
using Reader = JsonRecordReader;

// The range of every number in a race file, wide enough for any tuning and narrow enough that
// no sum or product the rules make of them leaves its type. README.md lists them beside the format.
constexpr int mostHealth = 100000;
// At the cap 1000 / 1100 stops about 91% of a hit, so by this formula some damage still gets
// through.
constexpr int mostArmor = 1000;             // armor a / (a + 100) of a hit is stopped
constexpr float mostDamage = 10000.0f;
constexpr float mostRange = 64.0f;          // the side of the largest map
constexpr float mostSeconds = 3600.0f;      // build times, cooldowns, durations, attack times
constexpr int mostPrice = 100000;           // gold or wood
// With 50 cells a second at speed 1, this is 0.05 cells a second, or 20 seconds for one cell.
constexpr float leastSpeed = 0.001f;        // per physics step; a unit that never arrives is a typing error
constexpr float mostSpeed = 1.0f;           // 50 cells a second
constexpr int mostMana = 1000;
constexpr float mostValue = 100000.0f;      // an ability's strength and its gain per level
constexpr int mostLimit = 100;              // of an amelioration
constexpr std::size_t mostRecords = 64;     // of each kind in a race
constexpr std::size_t mostNames = 32;       // in a command, production or requirement list
constexpr std::size_t mostSpells = 16;      // of a hero

// Names the record after its `Name` as soon as it is known, so later lines say "Barracks".
void ReadName(Reader& reader, std::string& name)
{
    reader.Required("Name", name);
    // An empty name would leave problem lines with a blank record, so the label the reader started
    // with stays.
    if (!name.empty())
        reader.SetRecord(name);
}

void ReadBuildingInfo(Reader& reader, BuildingInfo& info)
{
    // Passing false makes the object optional: without it the record keeps the cost and time it
    // was constructed with.
    std::optional<Reader> nested = reader.Object("buildingInfo", false);
    if (!nested)
        return;
    nested->Optional("gold", info.gold, 0, mostPrice);
    nested->Optional("wood", info.wood, 0, mostPrice);
    nested->Optional("food", info.food, 0, Contender::foodCap);
    nested->Optional("time", info.time, 0.0f, mostSeconds);
    nested->ReportUnknownFields();
}

void ReadInformation(Reader& reader, InformationCommon& record)
{
    // The name comes before the other fields so that their problems are already reported under it.
    ReadName(reader, record.Name);
    reader.Optional("icon", record.iconName);
    ReadBuildingInfo(reader, record.buildingInfo);
    reader.Optional("requirement", record.requirement);
    reader.Limit("requirement", record.requirement.size(), mostNames);
}

void ReadStatistic(Reader& reader, StatisticCommon& record)
{
    ReadInformation(reader, record);
    reader.Optional("material", record.materialName);
    reader.Required("prefab", record.prefabName);
    reader.Optional("armor", record.armor, 0, mostArmor);
    // Health starts at 1, so a type that is dead from the start is a data problem. Like the prefab
    // it must be written out, while armor, damage and the lists may be left out.
    reader.Required("health", record.health, 1, mostHealth);
    reader.Optional("damage", record.damage, 0.0f, mostDamage);
    reader.Optional("damageMagic", record.damageMagic);
    reader.Optional("attackRange", record.attackRange, 0.0f, mostRange);
    reader.Optional("ability", record.ability);
    reader.Limit("ability", record.ability.size(), mostNames);
    reader.Optional("production", record.production);
    reader.Limit("production", record.production.size(), mostNames);
    reader.Optional("attackTime", record.attackTime, 0.0f, mostSeconds);
    reader.Optional("missile", record.missileName);
}

void ReadBuilding(Reader& reader, Building& record)
{
    ReadStatistic(reader, record);
    reader.Optional("foodProduction", record.foodProduction, 0, Contender::foodCap);
    reader.Optional("collecting", record.collecting);
    reader.Optional("requireRottenSoil", record.requireRottenSoil);
}

void ReadUnit(Reader& reader, Unit& record)
{
    ReadStatistic(reader, record);
    reader.Optional("speed", record.speed, leastSpeed, mostSpeed);
    reader.Optional("formationPosition", record.formationPosition);
    reader.Optional("corpse", record.corpse);
}

void ReadAbility(Reader& reader, Ability& record)
{
    ReadInformation(reader, record);
    reader.Optional("prefab", record.prefabName);
    reader.Optional("cooldown", record.cooldown, 0.0f, mostSeconds);
    reader.Optional("mana", record.mana, 0, mostMana);
    reader.Optional("duration", record.duration, 0.0f, mostSeconds);
    // The field is an int, so the shared float bound is cast; 64 converts exactly.
    reader.Optional("range", record.range, 0, static_cast<int>(mostRange));
    reader.Optional("value", record.value, 0.0f, mostValue);
    reader.Optional("indicated", record.indicated);
    reader.Optional("passive", record.passive);
    reader.Optional("requireUpgrade", record.requireUpgrade);
    reader.Optional("target", record.target);
    reader.Optional("castHimself", record.castHimself);
    reader.Optional("onlyEnemy", record.onlyEnemy);
    reader.Optional("onlyTeam", record.onlyTeam);
}

// A spell's index is data: it ties the spell to the hero's spell levels.
void ReadSpell(Reader& reader, Spell& record)
{
    ReadAbility(reader, record);
    reader.Required("id", record.id);
    reader.Optional("levelBonus", record.levelBonus, 0.0f, mostValue);
}

void ReadAmelioration(Reader& reader, Amelioration& record)
{
    ReadInformation(reader, record);
    reader.Required("limit", record.limit, 1, mostLimit);
}

void ReadImprovement(Reader& reader, Improvement& record)
{
    ReadInformation(reader, record);
}

void ReadUnitCategory(Reader& reader, UnitCategory& record)
{
    reader.Required("name", record.name);
    reader.Limit("name", record.name.size(), mostNames);
}

// Reads every element of an array field; elements that are not objects are reported and
// skipped, so the array keeps only real records.
template <class Record>
void ReadRecords(Reader& reader, const std::string& field, bool required, std::vector<Record>& out,
                 const std::function<void(Reader&, Record&)>& read, std::size_t most = mostRecords)
{
    // The pointers lead into the parsed document, which the calling load function keeps alive
    // until reading ends.
    const std::vector<const nlohmann::json*> elements = reader.Array(field, required);
    // The loop below visits every element even when there are more than `most`, so mistakes in the
    // surplus records are listed as well.
    reader.Limit(field, elements.size(), most);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The index is the place in the file, not in `out`. For [object, 7, object] two records
        // are kept, but the last one is still labelled with index 2.
        std::optional<Reader> element = reader.Element(*elements[i], field, i);
        if (!element)
            continue;
        // The record is filled in place. The next emplace_back may move the whole array, so no
        // pointer or reference to a record may be kept beyond its own turn of the loop.
        Record& record = out.emplace_back();
        read(*element, record);
        // This has to follow the last read of the element, because a field counts as known only
        // once it has been asked for. The Read functions for records therefore leave this call to
        // whoever opened the element: if ReadUnit made it, a hero's "spell" field would be
        // reported as unknown.
        element->ReportUnknownFields();
    }
}

void ReadHero(Reader& reader, Hero& record)
{
    ReadUnit(reader, record);
    // A hero must have the "spell" array, and it gets the smaller limit of 16 in place of the
    // default 64.
    ReadRecords<Spell>(reader, "spell", true, record.spell, ReadSpell, mostSpells);
}

// A mask written as the names of its layers.
void ReadLayerMask(Reader& reader, const engine::LayerCollisionMatrix& layers, const std::string& field, std::uint32_t& mask)
{
    std::vector<std::string> names;
    reader.Required(field, names);
    // The mask starts empty, so a value set earlier does not mix with the names from the file.
    // Names on layers 8 and 10 give a mask with just bits 8 and 10 set.
    mask = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A negative number means the name is unknown. It must not reach Bit, since it is no bit
        // position; the loop goes on, so each wrong name gets its own line with its index.
        const int layer = layers.NameToLayer(names[i]);
        if (layer < 0)
            reader.Problem(field + "[" + std::to_string(i) + "]", "\"" + names[i] + "\" names no layer of " + CatalogueLoader::physicsFile);
        else
            mask |= engine::LayerMask::Bit(layer);
    }
}

template <class Record>
void ReadNested(Reader& reader, const std::string& field, Record& record, const std::function<void(Reader&, Record&)>& read)
{
    // Passing true makes a missing object a problem, unlike the optional buildingInfo. The record
    // then keeps its defaults.
    std::optional<Reader> nested = reader.Object(field, true);
    if (!nested)
        return;
    read(*nested, record);
    nested->ReportUnknownFields();
}

void ReadGeneral(Reader& reader, const engine::LayerCollisionMatrix& layers, General& general)
{
    std::string about; // a note for whoever edits the file
    // The text is read and dropped. Without this read the note would be reported as an unknown
    // field below.
    reader.Optional("about", about);
    ReadLayerMask(reader, layers, "layerBuilding", general.layerBuilding);
    ReadLayerMask(reader, layers, "layerIgnor", general.layerIgnor);
    ReadLayerMask(reader, layers, "layerObstacle", general.layerObstacle);
    ReadLayerMask(reader, layers, "layerUnitAir", general.layerUnitAir);
    ReadLayerMask(reader, layers, "layerUnitGround", general.layerUnitGround);
    ReadLayerMask(reader, layers, "layerTerrain", general.layerTerrain);
    reader.Required("rottenSoil", general.rottenSoilName);
    // The corpse pile is read as a bare statistic, so it needs a name, a prefab and a health value
    // just like a unit or building.
    ReadNested<StatisticCommon>(reader, "corpseStructure", general.corpseStructure, ReadStatistic);
    ReadNested<InformationCommon>(reader, "heroUpgrade", general.heroUpgrade, ReadInformation);
    reader.ReportUnknownFields();
}

void ReadRace(Reader& reader, Race& race)
{
    ReadName(reader, race.Name);
    reader.Required("id", race.id);
    reader.Required("buildingField", race.buildingFieldName);
    reader.Required("constructionId", race.constructionId);
    reader.Limit("constructionId", race.constructionId.size(), mostNames);
    // Buildings are the one record array a race must have; the others may be missing and then stay
    // empty. The record type is spelled out because the compiler cannot deduce it from a plain
    // function passed as a std::function.
    ReadRecords<Building>(reader, "building", true, race.building, ReadBuilding);
    ReadRecords<Unit>(reader, "unit", false, race.unit, ReadUnit);
    ReadRecords<Hero>(reader, "hero", false, race.hero, ReadHero);
    ReadRecords<Ability>(reader, "ability", false, race.ability, ReadAbility);
    ReadRecords<Amelioration>(reader, "amelioration", false, race.amelioration, ReadAmelioration);
    ReadRecords<Improvement>(reader, "improvement", false, race.improvement, ReadImprovement);
    ReadRecords<UnitCategory>(reader, "aiUnitCategory", false, race.aiUnitCategory, ReadUnitCategory);
    reader.ReportUnknownFields();
}
}

bool CatalogueLoader::LoadRace(const std::string& file, Race& race, std::vector<std::string>& problems)
{
    // The list may already hold lines from other files, so the result compares sizes instead of
    // testing for an empty list. If it held 2 lines on entry, this race is good when it still
    // holds 2 at the end.
    const std::size_t before = problems.size();
    // Declared before the reader, which works on it, so that it outlives the reader.
    nlohmann::json document;
    if (!JsonFile::Read(file, "race", document, problems))
        return false;
    Reader reader(document, file, "race", problems);
    ReadRace(reader, race);
    return problems.size() == before;
}

bool CatalogueLoader::Load(const std::string& dataDir, std::vector<Race>& races, std::vector<std::string>& files, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    const std::filesystem::path catalogue = std::filesystem::path(dataDir) / catalogueFile;
    nlohmann::json document;
    if (!JsonFile::Read(catalogue.string(), "catalogue", document, problems))
        return false;
    Reader reader(document, catalogue.string(), "catalogue", problems);
    const std::vector<const nlohmann::json*> names = reader.Array("races", true);
    reader.ReportUnknownFields();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The type test comes first because get<std::string> throws on a value that is not a
        // string, and no exception may leave the loader.
        if (!names[i]->is_string() || names[i]->get<std::string>().empty()) {
            reader.Problem("races[" + std::to_string(i) + "]", "expected the name of a race file, got " + names[i]->dump());
            // A bad entry adds to neither `races` nor `files`, so both stay the same length and
            // files[i] remains the path of races[i]. CatalogueTemplates relies on that pairing.
            continue;
        }
        // Race files are named relative to the catalogue's own directory: "north.json" means
        // DATA_DIR/races/north.json.
        const std::string file = (catalogue.parent_path() / names[i]->get<std::string>()).string();
        // The result can be ignored because the race's problems land in the same list, which the
        // final comparison covers. A race that fails still takes its slot, and its path is added
        // next, so later races keep their index.
        LoadRace(file, races.emplace_back(), problems);
        files.push_back(file);
    }
    return problems.size() == before;
}

bool CatalogueLoader::LoadGeneral(const std::string& dataDir, General& general, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    engine::LayerCollisionMatrix layers;
    // The layers must be loaded before the general file, whose masks are written as layer names.
    // Going on without them would report correct names as unknown.
    if (!layers.LoadFile((std::filesystem::path(dataDir) / physicsFile).string(), problems))
        return false;
    const std::string file = GeneralFile(dataDir);
    nlohmann::json document;
    if (!JsonFile::Read(file, "general", document, problems))
        return false;
    Reader reader(document, file, "general", problems);
    ReadGeneral(reader, layers, general);
    return problems.size() == before;
}

// CatalogueTemplates::Resolve takes a path like this one to label the problems of the general
// file.
std::string CatalogueLoader::GeneralFile(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / generalFile).string();
}
