/*
 * Turns the map's start data into the sides of a battle. Beginning first publishes the tree
 * templates and the map size to static fields, pairs each mine with its building points and hands
 * the copied walk grid to the path-finding grid. Then it creates one side per start entry, sets up
 * its race, stock and upgrades, and places its buildings and units. The grid has to come first,
 * since the sides are placed on the map it describes. The component removes itself at the end, so
 * this runs once per battle.
 */
#include "core/MapInitializer.h"

#include "ai/AI.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Initializer.h"
#include "core/Map.h"
#include "core/Price.h"
#include "core/Race.h"
#include "engine/GameObject.h"
#include "magic/Environment.h"
#include "units/Grid.h"

#include <algorithm>

namespace
{
constexpr int userGraczId = 0;
constexpr int undeadRace = 1;
constexpr int undeadFabricationMax = 3; // a computer side's queue limit per building
constexpr int otherFabricationMax = 2;

// The record a start entry names, or null when the index is outside the race's list.
template <class R>
R* RecordAt(std::vector<R>& records, int index)
{
    return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(index)] : nullptr;
}

Race* RaceAt(int index)
{
    return Info::general ? RecordAt(Info::general->race, index) : nullptr;
}

// One upgrade record per building, unit and hero, in that order: a type's number in its race
// indexes its record.
std::vector<Upgrade> UpgradesOf(Race& race)
{
    // With 5 buildings and 3 units, building 2 has record 2, unit 1 has record 6 and hero 0 has
    // record 8; changing the order of the loops would shift these numbers.
    std::vector<Upgrade> upgrade;
    upgrade.reserve(race.building.size() + race.unit.size() + race.hero.size());
    for (Building& record : race.building)
        upgrade.emplace_back(&record);
    for (Unit& record : race.unit)
        upgrade.emplace_back(&record);
    for (Hero& record : race.hero)
        upgrade.emplace_back(&record);
    return upgrade;
}

// Map entries leave the race to the side that starts there.
int RaceOf(const ArmyInfo& army, int sideRace)
{
    return army.raceId == ArmyInfo::sideRace ? sideRace : army.raceId;
}
}

void MapInitializer::Describe(engine::ClassBuilder<MapInitializer>& c)
{
    c.Name("MapInitializer")
        .Field("stump", &MapInitializer::stump)
        .Field("tree", &MapInitializer::tree)
        .Field("grid", &MapInitializer::grid)
        .Field("map", &MapInitializer::map);
}

std::vector<engine::Ref<Contender>> MapInitializer::Beginning(Initializer& initializer)
{
    Environment::stump = stump;
    Environment::tree = tree;
    Grid::height = map->height;
    Grid::width = map->width;
    map->aiGoldMine.clear();
    // Mines and point lists pair up by index, so the shorter list ends the pairing. A mine left
    // over gets no entry, and Map::AIGoldMinePoints answers an empty list for it.
    const std::size_t mines = std::min(goldPosition.size(), map->goldMine.size());
    for (std::size_t i = 0; i < mines; ++i)
        map->aiGoldMine.emplace_back(map->goldMine[i], goldPosition[i].list);
    GridCopy();
    if (Info::grid)
        Info::grid->Beginning(map->grid); // the walk grid holds the map's cells only from now on
    std::vector<engine::Ref<Contender>> contender;
    ArmyInitialize(initializer, userGraczId, contender);
    engine::GameObject::Destroy(*this);
    return contender;
}

void MapInitializer::GridCopy()
{
    map->grid.Resize(map->width, map->height);
    for (int x = 0; x < map->width; ++x)
        for (int z = 0; z < map->height; ++z) {
            // With height 50, cell (2, 3) is entry 103. Cells past the end of the stored grid
            // count as walkable.
            const std::size_t flat = static_cast<std::size_t>(x) * static_cast<std::size_t>(map->height) + static_cast<std::size_t>(z);
            map->grid.Set(x, z, flat < grid.size() && grid[flat]);
        }
}

void MapInitializer::ArmyInitialize(Initializer& initializer, int graczId, std::vector<engine::Ref<Contender>>& contender)
{
    // Every slot starts as null, so an entry skipped below keeps its place and the result stays
    // aligned with contenderInfo.
    contender.assign(contenderInfo.size(), nullptr);
    for (std::size_t i = 0; i < contenderInfo.size() && i < Info::contenderRace.size(); ++i) {
        const ContenderInfo& info = contenderInfo[i];
        const int r = Info::contenderRace[i];
        Race* race = RaceAt(r);
        if (!race)
            continue;
        Contender& side = SideFor(initializer, info, graczId, r);
        side.contenderId = info.id;
        side.race = race;
        side.positionStart = Vector2(info.position.x, info.position.z);
        side.resources = Price(startGold, startWood);
        side.upgrade = UpgradesOf(*race);
        contender[i] = side;
        // The computer's economy is called twice: here once the side's fields are set but nothing
        // stands yet, and again after SideStart has placed its buildings and units.
        if (side.IsAIHaveEconomy())
            side.ai->economy->PreBeginning();
        SideStart(side, info, r);
        if (side.IsAIHaveEconomy())
            side.ai->economy->Beginning(initializer.productionInfo[static_cast<std::size_t>(r)][static_cast<std::size_t>(side.ai->AIType())]);
    }
}

Contender& MapInitializer::SideFor(Initializer& initializer, const ContenderInfo& info, int graczId, int race)
{
    // The user's side already exists and is reused, so two entries with this id would overwrite
    // each other; every other entry gets a new instance of the model.
    if (info.id == graczId)
        return *initializer.contender;
    Contender& side = *engine::GameObject::Instantiate(*initializer.contenderModel).GetComponent<Contender>();
    side.fabricationMax = ComputerFabricationMax(race);
    return side;
}

int MapInitializer::ComputerFabricationMax(int race)
{
    return race == undeadRace ? undeadFabricationMax : otherFabricationMax;
}

// The main building, then the map's units and buildings; entries naming no record are skipped.
void MapInitializer::SideStart(Contender& side, const ContenderInfo& info, int race)
{
    // Record 0 of the race's building list serves as the main building, and it is created before
    // the entries below.
    if (Building* main = RecordAt(side.race->building, 0))
        main->Create(side, info.position);
    // An entry's id indexes the list of the entry's own race, which may differ from the side's,
    // yet the unit still belongs to this side.
    for (const ArmyInfo& army : info.unit)
        if (Race* own = RaceAt(RaceOf(army, race)))
            if (Unit* unit = RecordAt(own->unit, army.id))
                unit->Create(side, army.position);
    for (const ArmyInfo& army : info.building)
        if (Race* own = RaceAt(RaceOf(army, race)))
            if (Building* building = RecordAt(own->building, army.id))
                building->Create(side, army.position);
}
