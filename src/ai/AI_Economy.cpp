#include "ai/AI_Economy.h"

#include "ai/AI.h"
#include "ai/AIProductionInfo.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/Race.h"
#include "engine/Random.h"
#include "magic/AbilitiesMethod.h"
#include "units/Collecting.h"
#include "units/Fabrication.h"
#include "units/GoldMine.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace
{
constexpr int goldTarget = 0; // schedule ids of LimitTarget
constexpr int woodTarget = 1;
constexpr int armyTarget = 2;
constexpr float startDistance = 100000.0f;

void Erase(std::vector<engine::Ref<Data>>& list, const Data& data)
{
    std::erase_if(list, [&data](const engine::Ref<Data>& entry) { return entry == &data; });
}

bool HasDefinition(const std::vector<engine::Ref<Data>>& list, const Building& building)
{
    return std::any_of(list.begin(), list.end(), [&building](const engine::Ref<Data>& entry) {
        return entry && entry->statistic == static_cast<const StatisticCommon*>(&building);
    });
}

void PopFront(std::vector<int>& list)
{
    list.erase(list.begin());
}
}

void AI_Economy::Describe(engine::ClassBuilder<AI_Economy>& c)
{
    c.Name("AI_Economy").Field("ai", &AI_Economy::ai);
}

Contender& AI_Economy::Side() const
{
    return *ai->contender;
}

void AI_Economy::PreBeginning()
{
    for (const Building& building : Side().race->building)
        buildingGroup[&building];
}

void AI_Economy::Beginning(const AIProductionInfo& productionInfo)
{
    Race& race = *Side().race;
    for (const std::string& name : productionInfo.productionTree) {
        const auto building = std::find_if(race.building.begin(), race.building.end(), [&name](const Building& b) { return b.Name == name; });
        if (building != race.building.end())
            ProductionTreeAdd(*building);
    }
    foodBuilding = &race.building[2];
    mainBuilding = !goldBuilding.empty() && goldBuilding.front() ? goldBuilding.front()->GetBuilding() : &race.building[0];
    goldExtractionProduction = race.amelioration.empty() ? nullptr : &race.amelioration[0];
    woodExtractionProduction = &race.building[1];

    const std::vector<float>& weights = productionInfo.unitPreferences;
    unitPreferencesLength = std::max(static_cast<int>(weights.size()) - 1, 0);
    unitPreferences.assign(static_cast<std::size_t>(unitPreferencesLength), 0.0f);
    float sum = 0.0f;
    for (int i = 0; i < unitPreferencesLength; ++i) {
        sum += weights[static_cast<std::size_t>(i)];
        unitPreferences[static_cast<std::size_t>(i)] = sum;
    }

    armyLimitTime = productionInfo.armyLimitTime;
    armyLimitTarget = productionInfo.armyLimitTarget;
    goldExtractionTimeList = productionInfo.goldExtractionTime;
    goldExtractionTargetList = productionInfo.goldExtractionTarget;
    woodExtractionTimeList = productionInfo.woodExtractionTime;
    woodExtractionTargetList = productionInfo.woodExtractionTarget;
    ProductionProgressCheck();
    foodLimitFuture = Side().foodLimit;
    StartRoutine("Thinking", Thinking(this));
}

engine::Routine AI_Economy::Thinking(AI_Economy* economy)
{
    while (true) {
        economy->ThinkingProcess();
        co_await engine::WaitSeconds{thinkingPeriod};
    }
}

// At most one thing starts per step. An entry that cannot start (no free building for it) is
// skipped for the next one; an entry the side cannot afford blocks everything behind it.
void AI_Economy::ThinkingProcess()
{
    Contender& side = Side();
    productionId = 0;
    productionProgressCheck = false;
    IProduction* production = ProductionDecision();
    while (production) {
        const BuildingInfo price = production->GetBuildingInfo();
        if (!side.PurchaseAvailability(price))
            return;
        if (production->EconomyStart(*production, *this)) {
            ProductionProgressCheck();
            return;
        }
        side.resources.RePay(price);
        if (productionProgressCheck)
            ++productionId;
        production = ProductionDecision(productionId);
    }
}

IProduction* AI_Economy::ProductionDecision()
{
    if (ai->Food() < foodLimitTarget) {
        if (foodLimitFuture < foodLimitTarget)
            return foodBuilding;
        if (ArmyDecision())
            return nullptr;
    }
    if (goldExtraction < goldExtractionTarget)
        if (IProduction* gold = GoldExtractionDecision())
            return gold;
    if (woodExtraction < woodExtractionTarget && !IsWoodBuildingIsBuilding() && !Info::map->aiTree.empty())
        return woodExtractionProduction;
    return ProductionDecision(0);
}

IProduction* AI_Economy::ProductionDecision(int id)
{
    if (id >= static_cast<int>(productionTree.size()))
        return nullptr;
    productionProgressCheck = true;
    const auto index = static_cast<std::size_t>(id);
    if (!productionTreeChecked[index]) {
        productionTreeChecked[index] = true;
        if (IProduction* necessary = productionTree[index]->EconomyNecessary(*this)) {
            ProductionTreeInsert(*necessary, true, id);
            return necessary;
        }
    }
    return productionTree[index];
}

int AI_Economy::UnitCategory(float draw) const
{
    for (int i = 0; i < unitPreferencesLength; ++i)
        if (draw < unitPreferences[static_cast<std::size_t>(i)])
            return i;
    return unitPreferencesLength;
}

Fabrication* AI_Economy::FreeFabrication(IProduction& unit)
{
    Building* maker = CapabilityProductionSearch(unit);
    return maker ? Side().abilitiesMethod->FabricationFree(FinishedBuildings(*maker), unit) : nullptr;
}

// Saving up for a unit holds back every other decision, the wood building among them. A side
// that lost its mills while saving for a unit that costs wood would wait for good, so a unit is
// saved for only while the side gathers, or is about to gather, what it still lacks.
bool AI_Economy::ArmyDecision()
{
    Contender& side = Side();
    if (drawnUnit) {
        Fabrication* fabrication = FreeFabrication(*drawnUnit);
        const BuildingInfo price = drawnUnit->GetBuildingInfo(side);
        if (fabrication && side.PurchaseAvailability(price)) {
            fabrication->ProductionNew(*drawnUnit);
            drawnUnit = nullptr;
            return true;
        }
        if (!fabrication || !IsEarning(price)) {
            drawnUnit = nullptr;
            return false;
        }
        return true;
    }
    const auto category = static_cast<std::size_t>(UnitCategory(engine::Random::Value()));
    if (category >= side.race->aiUnitCategory.size())
        return false;
    for (IProduction* unit : side.race->aiUnitCategory[category].production) {
        if (!unit || !unit->GetInformation().Check(side))
            continue;
        Fabrication* fabrication = FreeFabrication(*unit);
        if (!fabrication)
            continue;
        const BuildingInfo price = unit->GetBuildingInfo(side);
        if (side.PurchaseAvailability(price)) {
            fabrication->ProductionNew(*unit);
            return true;
        }
        if (ai->Food() + price.food >= foodLimitTarget || !IsEarning(price))
            return false; // it would not fit the target, or never be paid: the economy goes on
        drawnUnit = unit;
        return true;
    }
    return false;
}

// Whether the side holds or gathers each resource `price` asks for; a gathering building under
// construction counts, since its income is on the way.
bool AI_Economy::IsEarning(const Price& price) const
{
    const Price& stock = Side().resources;
    const bool gold = stock.gold >= price.gold || goldExtraction > 0 || IsMainBuildingIsBuilding();
    const bool wood = stock.wood >= price.wood || woodExtraction > 0 || IsWoodBuildingIsBuilding();
    return gold && wood;
}

// Upgrades first while some gold building has room for one; a new main building once all are
// full.
IProduction* AI_Economy::GoldExtractionDecision()
{
    const int n = static_cast<int>(goldBuilding.size());
    const int limit = goldExtractionProduction ? goldExtractionProduction->limit : 0;
    if (goldExtraction - n < n * limit) {
        const bool idle = std::any_of(goldBuilding.begin(), goldBuilding.end(), [](const engine::Ref<Data>& building) {
            return building && building->fabrication && building->fabrication->queue.empty();
        });
        return idle ? goldExtractionProduction : nullptr;
    }
    if (IsMainBuildingIsBuilding())
        return nullptr;
    goldMineDream = Info::map->GoldMineFind(Side().positionStart);
    return goldMineDream ? mainBuilding : nullptr;
}

void AI_Economy::ProductionProgressCheck()
{
    if (!productionProgressCheck)
        return;
    goldExtractionTarget = LimitTarget(goldExtractionTarget, goldExtractionTargetList, goldExtractionTimeList, goldTarget);
    woodExtractionTarget = LimitTarget(woodExtractionTarget, woodExtractionTargetList, woodExtractionTimeList, woodTarget);
    foodLimitTarget = LimitTarget(foodLimitTarget, armyLimitTarget, armyLimitTime, armyTarget);
    ++productionTreeId;
}

// At most one entry of a schedule is taken per check.
int AI_Economy::LimitTarget(int limitTarget, std::vector<int>& limitTargetList, std::vector<int>& limitTimeList, int id)
{
    if (limitTimeList.empty() || productionTreeId < limitTimeList.front())
        return limitTarget;
    const int target = limitTargetList.front();
    PopFront(limitTargetList);
    PopFront(limitTimeList);
    if (id == armyTarget)
        ai->SetFoodTarget(target);
    return target;
}

void AI_Economy::ProductionTreeAdd(IProduction& production)
{
    productionTree.push_back(&production);
    productionTreeChecked.push_back(false);
}

void AI_Economy::ProductionTreeInsert(IProduction& production, bool result, int id)
{
    productionTree.insert(productionTree.begin() + id, &production);
    productionTreeChecked.insert(productionTreeChecked.begin() + id, result);
}

void AI_Economy::ProductioTreenRemove()
{
    if (!productionProgressCheck)
        return;
    productionTree.erase(productionTree.begin() + productionId);
    productionTreeChecked.erase(productionTreeChecked.begin() + productionId);
}

bool AI_Economy::CapabilityProduction(IProduction& production, std::span<const engine::Ref<Data>> list)
{
    Fabrication* fabrication = Side().abilitiesMethod->FabricationFree(list, production);
    if (!fabrication)
        return false;
    fabrication->ProductionNew(production);
    ProductioTreenRemove();
    return true;
}

Building* AI_Economy::CapabilityProductionSearch(const IProduction& production) const
{
    const auto& makers = Side().race->productionBuilding;
    const auto maker = makers.find(&production);
    return maker == makers.end() ? nullptr : maker->second;
}

const std::vector<Building*>& AI_Economy::AmeliorationProductionSearch(const Amelioration& amelioration) const
{
    static const std::vector<Building*> none;
    const auto& makers = Side().race->ameliorationBuilding;
    const auto makersOf = makers.find(&amelioration);
    return makersOf == makers.end() ? none : makersOf->second;
}

const std::vector<engine::Ref<Data>>& AI_Economy::FinishedBuildings(const Building& building)
{
    return buildingGroup[&building];
}

// The base building comes first when none stands or every one is already being upgraded.
IProduction* AI_Economy::ModernizationNecessary(const IProduction& modernization)
{
    Building* base = CapabilityProductionSearch(modernization);
    if (!base)
        return nullptr;
    const std::vector<engine::Ref<Data>>& bases = FinishedBuildings(*base);
    const bool free = std::any_of(bases.begin(), bases.end(), [](const engine::Ref<Data>& data) { return data && !Info::IsBuildingProducing(*data); });
    return free ? nullptr : base;
}

bool AI_Economy::ModernizationStart(IProduction& modernization)
{
    Building* base = CapabilityProductionSearch(modernization);
    if (!base)
        return false;
    const auto& information = modernization.GetInformation();
    for (const engine::Ref<Data>& data : FinishedBuildings(*base))
        if (data && information.Check(*data))
            return CapabilityProduction(modernization, std::span<const engine::Ref<Data>>(&data, 1));
    return false;
}

// One candidate per definition that researches it: its first finished building with room.
bool AI_Economy::AmeliorationStart(Amelioration& amelioration)
{
    std::vector<engine::Ref<Data>> candidates;
    for (Building* maker : AmeliorationProductionSearch(amelioration)) {
        const std::vector<engine::Ref<Data>>& finished = FinishedBuildings(*maker);
        const auto room = std::find_if(finished.begin(), finished.end(), [&amelioration](const engine::Ref<Data>& data) { return data && amelioration.Check(*data); });
        if (room != finished.end())
            candidates.push_back(*room);
    }
    return CapabilityProduction(amelioration, candidates);
}

bool AI_Economy::CapabilityStart(IProduction& production)
{
    Building* maker = CapabilityProductionSearch(production);
    return maker && CapabilityProduction(production, FinishedBuildings(*maker));
}

bool AI_Economy::IsMainBuildingIsBuilding() const
{
    return mainBuilding && IsBuildingIsBuilding(*mainBuilding);
}

bool AI_Economy::IsWoodBuildingIsBuilding() const
{
    return woodExtractionProduction && IsBuildingIsBuilding(*woodExtractionProduction);
}

bool AI_Economy::IsBuildingIsBuilding(const Building& building) const
{
    return HasDefinition(buildingProducing, building);
}

Vector2 AI_Economy::PositionChange(const Building& building)
{
    return Vector2(0.5f, 0.5f) * static_cast<float>((building.gridSize + 1) % 2);
}

// The map's sites mirror at (W - x, H - z), and so do the even-sized buildings standing half a
// cell below them. An odd-sized building stands on its site, one cell off the mirror of its
// counterpart in the other half; a side starting in the upper half therefore puts it one cell
// lower, where the mirror of the lower side's building stands.
Vector2 AI_Economy::PlacedAt(Vector2 site, const Building& building) const
{
    return site - PositionChange(building) - OddShift(building);
}

Vector2 AI_Economy::SiteOf(Vector2 placed, const Building& building) const
{
    return placed + PositionChange(building) + OddShift(building);
}

Vector2 AI_Economy::OddShift(const Building& building) const
{
    const bool odd = building.gridSize % 2 == 1;
    return Vector2(odd && Info::map->InUpperHalf(Side().positionStart) ? 1.0f : 0.0f);
}

// Sites are ranked by where the building would stand, which mirrors, rather than by the site
// itself; the first of equals wins.
Vector2 AI_Economy::PositionClosest(std::vector<Vector2>& list, const Building& building) const
{
    const Vector2 start = Side().positionStart;
    float best = startDistance;
    auto closest = list.end();
    for (auto site = list.begin(); site != list.end(); ++site) {
        const float distance = glm::distance(PlacedAt(*site, building), start);
        if (distance < best) {
            best = distance;
            closest = site;
        }
    }
    if (closest == list.end())
        return Vector2(0.0f);
    const Vector2 site = *closest;
    list.erase(closest);
    return site;
}

std::vector<Vector2>* AI_Economy::GoldMineSites(const GoldMine* mine)
{
    if (!mine)
        return nullptr;
    for (auto& [entry, sites] : Info::map->aiGoldMine)
        if (entry == mine)
            return &sites;
    return nullptr;
}

// A main building goes beside the mine chosen for it; should that mine have gone meanwhile,
// beside the nearest free one.
std::vector<Vector2>& AI_Economy::SiteList(const Building& building)
{
    Map& map = *Info::map;
    if (Info::IsMainBuilding(building)) {
        if (!goldMineDream)
            goldMineDream = map.GoldMineFind(Side().positionStart);
        if (std::vector<Vector2>* sites = GoldMineSites(goldMineDream.Get()))
            return *sites;
    }
    if (Info::IsWoodBuilding(building))
        return map.aiTree;
    return map.aiBuilding;
}

bool AI_Economy::BuildingProduction(Building& building)
{
    const Vector2 position = PlacedAt(PositionClosest(SiteList(building), building), building);
    Data& data = BuildingCreate(position, building);
    foodLimitFuture += building.foodProduction;
    buildingProducing.push_back(data);
    ProductioTreenRemove();
    return true;
}

Data& AI_Economy::BuildingCreate(Vector2 position, Building& building)
{
    Contender& side = Side();
    side.construction = &building;
    return side.BuildStart(Vector3(position.x, 0.0f, position.y));
}

// A finished building this planner did not place replaced one by an upgrade in place, whose
// loss took its food out of the future limit: its own supply goes back in.
void AI_Economy::BuildingEnd(Building& building, Data& data)
{
    if (std::erase_if(buildingProducing, [&data](const engine::Ref<Data>& entry) { return entry == &data; }) == 0)
        foodLimitFuture += building.foodProduction;
    buildingGroup[&building].push_back(data);
    if (std::vector<engine::Ref<Data>>* gathering = GatheringList(building))
        gathering->push_back(data);
}

void AI_Economy::BuildingDestroy(Building& building, Data& data)
{
    Erase(buildingProducing, data);
    foodLimitFuture -= building.foodProduction;
    if (!data.undetectable) {
        Erase(buildingGroup[&building], data);
        if (std::vector<engine::Ref<Data>>* gathering = GatheringList(building))
            Erase(*gathering, data);
    }
    if (data.health > 0.0f)
        return; // removed, not destroyed: nothing to redo
    const Vector3 position = data.Position();
    LostSiteList(building, data).push_back(SiteOf(Vector2(position.x, position.z), building));
}

std::vector<engine::Ref<Data>>* AI_Economy::GatheringList(const Building& building)
{
    if (Info::IsGoldBuilding(building))
        return &goldBuilding;
    if (Info::IsWoodBuilding(building))
        return &woodBuilding;
    return nullptr;
}

// The mine a main building gathers from; for one that was still unfinished, or had lost its
// mine, the listed mine nearest to it within gathering reach, whose site it must have taken:
// were the site to go to the ordinary list instead, the mine would run out of sites and the
// next main building for it would be put at the map's origin.
GoldMine* AI_Economy::MineOf(const Data& data) const
{
    if (GoldMine* mine = data.collecting ? data.collecting->GetGoldMine() : nullptr)
        return mine;
    const Vector3 position = data.Position();
    GoldMine* nearest = nullptr;
    float best = static_cast<float>(Engine::goldDistance);
    for (const auto& [mine, sites] : Info::map->aiGoldMine) {
        if (!mine)
            continue;
        const float distance = glm::distance(mine->position, Vector2(position.x, position.z));
        if (distance < best) {
            best = distance;
            nearest = mine.Get();
        }
    }
    return nearest;
}

// Where a lost building's site goes back to. A building that is neither a main nor a wood
// building also goes back into the tree, with what its queue held.
std::vector<Vector2>& AI_Economy::LostSiteList(Building& building, Data& data)
{
    Map& map = *Info::map;
    if (Info::IsMainBuilding(building)) {
        std::vector<Vector2>* sites = GoldMineSites(MineOf(data));
        return sites ? *sites : map.aiBuilding;
    }
    if (Info::IsWoodBuilding(building))
        return map.aiTree;
    ProductionRedo(building, data);
    return map.aiBuilding;
}

// The queue goes in front in reverse order, the building itself before it.
void AI_Economy::ProductionRedo(Building& building, Data& data)
{
    int redo = 1;
    if (data.fabrication) {
        for (IProduction* queued : data.fabrication->queue)
            ProductionTreeInsert(*queued, true, 0);
        redo += static_cast<int>(data.fabrication->queue.size());
    }
    ProductionTreeInsert(building, false, 0);
    productionTreeId -= redo;
}

void AI_Economy::GoldBuildingRemove(Data& data)
{
    Erase(goldBuilding, data);
}

void AI_Economy::WoodBuildingRemove(Data& data)
{
    Erase(woodBuilding, data);
}

void AI_Economy::ResourceExtractionLevel(int type, int level, int multipler)
{
    goldExtraction -= level * (type - 2) * multipler;
    woodExtraction += level * (type - 1) * multipler;
}
