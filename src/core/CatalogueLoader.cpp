#include "core/CatalogueLoader.h"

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

// Names the record after its `Name` as soon as it is known, so later lines say "Barracks".
void ReadName(Reader& reader, std::string& name)
{
    reader.Required("Name", name);
    if (!name.empty())
        reader.SetRecord(name);
}

void ReadBuildingInfo(Reader& reader, BuildingInfo& info)
{
    std::optional<Reader> nested = reader.Object("buildingInfo", false);
    if (!nested)
        return;
    nested->Optional("gold", info.gold);
    nested->Optional("wood", info.wood);
    nested->Optional("food", info.food);
    nested->Optional("time", info.time);
    nested->ReportUnknownFields();
}

void ReadInformation(Reader& reader, InformationCommon& record)
{
    ReadName(reader, record.Name);
    reader.Optional("icon", record.iconName);
    ReadBuildingInfo(reader, record.buildingInfo);
    reader.Optional("requirement", record.requirement);
}

void ReadStatistic(Reader& reader, StatisticCommon& record)
{
    ReadInformation(reader, record);
    reader.Optional("material", record.materialName);
    reader.Required("prefab", record.prefabName);
    reader.Optional("armor", record.armor);
    reader.Required("health", record.health);
    reader.Optional("damage", record.damage);
    reader.Optional("damageMagic", record.damageMagic);
    reader.Optional("attackRange", record.attackRange);
    reader.Optional("ability", record.ability);
    reader.Optional("production", record.production);
    reader.Optional("attackTime", record.attackTime);
    reader.Optional("missile", record.missileName);
}

void ReadBuilding(Reader& reader, Building& record)
{
    ReadStatistic(reader, record);
    reader.Optional("foodProduction", record.foodProduction);
    reader.Optional("collecting", record.collecting);
    reader.Optional("requireRottenSoil", record.requireRottenSoil);
}

void ReadUnit(Reader& reader, Unit& record)
{
    ReadStatistic(reader, record);
    reader.Optional("speed", record.speed);
    reader.Optional("formationPosition", record.formationPosition);
    reader.Optional("corpse", record.corpse);
}

void ReadAbility(Reader& reader, Ability& record)
{
    ReadInformation(reader, record);
    reader.Optional("prefab", record.prefabName);
    reader.Optional("cooldown", record.cooldown);
    reader.Optional("mana", record.mana);
    reader.Optional("duration", record.duration);
    reader.Optional("range", record.range);
    reader.Optional("value", record.value);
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
    reader.Optional("levelBonus", record.levelBonus);
}

void ReadAmelioration(Reader& reader, Amelioration& record)
{
    ReadInformation(reader, record);
    reader.Required("limit", record.limit);
}

void ReadImprovement(Reader& reader, Improvement& record)
{
    ReadInformation(reader, record);
}

void ReadUnitCategory(Reader& reader, UnitCategory& record)
{
    reader.Required("name", record.name);
}

// Reads every element of an array field; elements that are not objects are reported and
// skipped, so the array keeps only real records.
template <class Record>
void ReadRecords(Reader& reader, const std::string& field, bool required, std::vector<Record>& out,
                 const std::function<void(Reader&, Record&)>& read)
{
    const std::vector<const nlohmann::json*> elements = reader.Array(field, required);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        std::optional<Reader> element = reader.Element(*elements[i], field, i);
        if (!element)
            continue;
        Record& record = out.emplace_back();
        read(*element, record);
        element->ReportUnknownFields();
    }
}

void ReadHero(Reader& reader, Hero& record)
{
    ReadUnit(reader, record);
    ReadRecords<Spell>(reader, "spell", true, record.spell, ReadSpell);
}

// A mask written as the names of its layers.
void ReadLayerMask(Reader& reader, const engine::LayerCollisionMatrix& layers, const std::string& field, std::uint32_t& mask)
{
    std::vector<std::string> names;
    reader.Required(field, names);
    mask = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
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
    std::optional<Reader> nested = reader.Object(field, true);
    if (!nested)
        return;
    read(*nested, record);
    nested->ReportUnknownFields();
}

void ReadGeneral(Reader& reader, const engine::LayerCollisionMatrix& layers, General& general)
{
    std::string about; // a note for whoever edits the file
    reader.Optional("about", about);
    ReadLayerMask(reader, layers, "layerBuilding", general.layerBuilding);
    ReadLayerMask(reader, layers, "layerIgnor", general.layerIgnor);
    ReadLayerMask(reader, layers, "layerObstacle", general.layerObstacle);
    ReadLayerMask(reader, layers, "layerUnitAir", general.layerUnitAir);
    ReadLayerMask(reader, layers, "layerUnitGround", general.layerUnitGround);
    ReadLayerMask(reader, layers, "layerTerrain", general.layerTerrain);
    reader.Required("rottenSoil", general.rottenSoilName);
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
    const std::size_t before = problems.size();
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
        if (!names[i]->is_string() || names[i]->get<std::string>().empty()) {
            reader.Problem("races[" + std::to_string(i) + "]", "expected the name of a race file, got " + names[i]->dump());
            continue;
        }
        const std::string file = (catalogue.parent_path() / names[i]->get<std::string>()).string();
        LoadRace(file, races.emplace_back(), problems);
        files.push_back(file);
    }
    return problems.size() == before;
}

bool CatalogueLoader::LoadGeneral(const std::string& dataDir, General& general, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    engine::LayerCollisionMatrix layers;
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

std::string CatalogueLoader::GeneralFile(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / generalFile).string();
}
