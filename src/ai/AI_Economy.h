#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"

#include <span>
#include <unordered_map>
#include <vector>

class AI;
class AIProductionInfo;
class Amelioration;
class Building;
class Contender;
class Data;
class Fabrication;
class GoldMine;
class IProduction;
class Price;

// The economy planner of a computer side. Four times a second it picks the one thing the side
// should pay for next: a food building while the army target needs more supply, a unit for the
// army, an extraction upgrade or a new main building for gold, a new wood building, or else the
// next entry of its production tree. It places buildings itself on the map's candidate sites,
// queues units and research in the least loaded building, follows its buildings as they are
// finished and lost, and raises its targets as its programme advances.
class AI_Economy : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AI_Economy>& c);

    int foodLimitFuture = 0;      // the food limit once every started building stands; not capped
    int foodLimitTarget = 0;      // current army food target
    int goldExtractionTarget = 0;
    int woodExtractionTarget = 0;
    engine::Ref<AI> ai;
    std::vector<engine::Ref<Data>> goldBuilding; // finished buildings that gather gold
    std::vector<engine::Ref<Data>> woodBuilding; // finished buildings that gather wood
    std::unordered_map<const Building*, std::vector<engine::Ref<Data>>> buildingGroup; // finished buildings per definition
    std::vector<engine::Ref<Data>> buildingProducing; // placed by this planner, still under construction
    std::vector<IProduction*> productionTree;         // what is still to be made, in order
    std::vector<bool> productionTreeChecked;          // per entry: already examined for a prerequisite
    int productionId = 0;     // the tree entry examined in the current step
    int productionTreeId = 0; // tree progress: entries started, less those to redo
    Amelioration* goldExtractionProduction = nullptr; // the race's first amelioration
    Building* woodExtractionProduction = nullptr;     // the race's second building
    Building* foodBuilding = nullptr;                 // the race's third building
    engine::Ref<GoldMine> goldMineDream;              // where the next main building goes
    Building* mainBuilding = nullptr;                 // the definition of the first gold building
    bool productionProgressCheck = true;              // the current decision came from the tree
    IProduction* drawnUnit = nullptr;                 // a unit drawn earlier that the planner saves up for
    std::vector<int> armyLimitTime;
    std::vector<int> armyLimitTarget;
    std::vector<float> unitPreferences; // cumulative thresholds of the unit categories
    int unitPreferencesLength = 0;      // profile weights less one: the last category takes the rest
    int goldExtraction = 0;             // every gathering building counts 1 plus its upgrades
    std::vector<int> goldExtractionTimeList;
    std::vector<int> goldExtractionTargetList;
    int woodExtraction = 0;
    std::vector<int> woodExtractionTimeList;
    std::vector<int> woodExtractionTargetList;

    static constexpr float thinkingPeriod = 0.25f; // seconds of game time between think steps

    void PreBeginning(); // before the side's first building exists
    void Beginning(const AIProductionInfo& productionInfo);
    void BuildingEnd(Building& building, Data& data);     // a building of the side was finished
    void BuildingDestroy(Building& building, Data& data); // one was lost while others stand
    // A gathering building stopped drawing: its resource ran dry or it let go of it.
    void GoldBuildingRemove(Data& data);
    void WoodBuildingRemove(Data& data);
    // Type 1 (gold) changes only gold, type 2 (wood) only wood, by level times multipler.
    void ResourceExtractionLevel(int type, int level, int multipler);

    // Services of the definitions' planning hooks.
    bool BuildingProduction(Building& building); // places the building; always true
    // Queues `production` in the least loaded free building of `list`; false when none is free.
    bool CapabilityProduction(IProduction& production, std::span<const engine::Ref<Data>> list);
    Building* CapabilityProductionSearch(const IProduction& production) const; // the building that makes it
    const std::vector<Building*>& AmeliorationProductionSearch(const Amelioration& amelioration) const;
    const std::vector<engine::Ref<Data>>& FinishedBuildings(const Building& building);
    // The answers of a modernisation (a building obtained by upgrading another in place).
    IProduction* ModernizationNecessary(const IProduction& modernization);
    bool ModernizationStart(IProduction& modernization);
    bool AmeliorationStart(Amelioration& amelioration);
    // Other researches and abilities: queued at any finished building of the definition making them.
    bool CapabilityStart(IProduction& production);

    bool IsMainBuildingIsBuilding() const;
    bool IsWoodBuildingIsBuilding() const;
    bool IsBuildingIsBuilding(const Building& building) const;

    void ThinkingProcess();
    IProduction* ProductionDecision();
    IProduction* ProductionDecision(int id); // the tree walk from entry `id`
    bool ArmyDecision();                     // whether the army took this step
    bool IsEarning(const Price& price) const; // whether the side holds or gathers what `price` asks
    // The unit category a draw in [0, 1] falls into: the first threshold above it, else the last.
    int UnitCategory(float draw) const;
    IProduction* GoldExtractionDecision();
    void ProductionProgressCheck();
    int LimitTarget(int limitTarget, std::vector<int>& limitTargetList, std::vector<int>& limitTimeList, int id);
    void ProductionTreeAdd(IProduction& production);
    void ProductionTreeInsert(IProduction& production, bool result, int id);
    void ProductioTreenRemove(); // the entry just started leaves the tree, when it came from there
    static Vector2 PositionChange(const Building& building); // half a cell for an even footprint
    // Where `building` stands on `site`, and the site a building standing at `placed` came from.
    Vector2 PlacedAt(Vector2 site, const Building& building) const;
    Vector2 SiteOf(Vector2 placed, const Building& building) const;
    // The site whose building would stand nearest the side's start, taken off the list.
    Vector2 PositionClosest(std::vector<Vector2>& list, const Building& building) const;
    Data& BuildingCreate(Vector2 position, Building& building);

private:
    Contender& Side() const;
    Vector2 OddShift(const Building& building) const; // one cell for an odd building of a side starting high
    static engine::Routine Thinking(AI_Economy* economy);
    Fabrication* FreeFabrication(IProduction& unit);
    std::vector<Vector2>& SiteList(const Building& building);
    std::vector<Vector2>* GoldMineSites(const GoldMine* mine);
    std::vector<Vector2>& LostSiteList(Building& building, Data& data);
    GoldMine* MineOf(const Data& data) const;
    std::vector<engine::Ref<Data>>* GatheringList(const Building& building); // null for one that gathers nothing
    void ProductionRedo(Building& building, Data& data);
};
