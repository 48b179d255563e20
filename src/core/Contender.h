#pragma once

#include "core/ArmyGroup.h"
#include "core/Price.h"
#include "core/Upgrade.h"
#include "core/Waypoint.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"
#include "magic/HeroStat.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine { class GameObject; }
class AbilitiesMethod;
class AI;
class Building;
class CapabilityTarget;
class Data;
class Hero;
class ICapability;
class Movement;
class Player;
class Race;
class ResourceCommon;
class Spellcaster;

// One side of a match: its resources and food, what it owns and has completed, its per-type
// bonuses, its heroes' records and its selection. Events of its entities reach the HUD only
// for the user's side (it has a Player) and the planners only for a computer side (it has an AI).
class Contender : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Contender>& c);

    // Resources and purchases.
    // Pays first and checks after; on failure the payment is refunded and the user told why.
    bool PurchaseAvailability(const Price& price);
    // Draws up to `amount` units from the resource into the stock.
    bool ResourcesCollect(ResourceCommon& resource, int amount);
    void ResourcesUpdate();
    void FoodLimit(int value); // the finished buildings' food supply changes by `value`
    // Extraction bookkeeping of a computer side: `type` 1 gold, 2 wood; `multipler` +1 or -1.
    void ResourceCollectStatusChange(int type, int level, int multipler);

    bool IsProduced(const std::string& name) const;
    bool IsProducing(const std::string& name) const;

    // Buildings.
    void BuildingStart(Data& data); // a building became operational
    // The end of a building's destruction, after it left armyBuilding.
    void BuildingLost(Building& building, Data& data);
    void BuildingAIEnd(Building& building, Data& data);
    // Places the chosen `construction` type unfinished at `position` with a field that raises it.
    Data& BuildStart(Vector3 position);
    void ArmyBuildingDeselect(Data& data);
    void TerrainReveal(Data& data, int result); // the user's fog: reveal (1) or withdraw (-1)

    // Units.
    void ArmyUnitAdd(Data& data);
    void ArmyUnitDeselect(Movement& movement); // out of the unit list and the selection
    void ArmyNumberChanged(Data& data);
    bool IsArmyEmpty() const;

    // Heroes.
    void HeroAdd(Spellcaster& spellcaster);
    void HeroExp(Data& victim); // on the killer's side: its heroes near the victim gain experience
    void HeroProduction(Hero* hero, int value);

    // User interface and abilities.
    void CapabilityUpdate();
    void CapabilityUpdateIfVisible(Data& data);
    void CapabilityBeginning(int id);
    void CapabilityAction(const CapabilityTarget& target);
    bool IsAIHaveArmy() const;
    bool IsAIHaveEconomy() const;

    // Selection.
    void ArmySelection(std::span<const engine::Ref<Data>> data);
    // Rebuilds `group` from the picked entities and lists their objects; true when no unit
    // was chosen.
    bool ArmyGroup(std::span<const engine::Ref<Data>> data, std::vector<engine::Ref<engine::GameObject>>& list);
    void ArmyGroupAdd(std::vector<engine::Ref<engine::GameObject>>& list, Data& data);
    // The first group of the entity's type that lacks it (`add`) or holds it; null when none.
    ::ArmyGroup* ArmyGroupMembership(Data& data, bool add);
    ::ArmyGroup* ArmyGroupMembership(); // the active group, null when nothing is selected
    Data* ArmyGroupMembershipData();    // the active group's first entity, or null
    void ArmyGroupDeselect(Data& data); // an entity died or was disabled
    bool IsGroupAvailability() const;
    bool IsGroupMembershipContainsOne() const;

    // Army orders and the rally point (ContenderArmy.cpp).
    // Marches the selection to `point` in formation; `attack` lets it fight on the way. False
    // when no unit of it has a way there: nobody moved.
    bool ArmyMarch(Vector3 point, bool attack);
    void ArmyAttack(engine::GameObject& object); // the entity of that object
    void ArmyFollow(engine::GameObject& object); // the unit of that object, attacking on the way
    void WaypointSet(std::optional<Waypoint> target); // empty clears the rally point
    void WaypointUnit(Data& data); // sends a newly produced unit to the rally point
    void FormationCreate(); // a slot per unit of `army`: (row, offset within the row)
    // The axes of a formation facing along the last leg of the grid's current path of
    // `amount` points, or from `start` when it has fewer than 2: `down` across the march,
    // `right` back from the destination.
    static void FormationDirection(Vector3 start, Vector3 target, Vector2& down, Vector2& right, int amount);
    // End of the army orders.

    int contenderId = 0; // side number; 0 is the user's side
    int team = 0;        // sides with equal numbers are allies
    static constexpr int foodCap = 80; // the most food a side can use, whatever it builds
    int foodLimit = 0;   // usable food supply: foodAll, at most foodCap
    Price resources;     // gold and wood in stock, food in use
    std::vector<engine::Ref<Movement>> army;   // the movable units of the selection
    std::vector<engine::Ref<Data>> armyBuilding; // every building, finished or not
    std::vector<engine::Ref<Data>> armyUnit;     // every unit and hero
    std::vector<ICapability*> capability;        // the command panel's entries
    std::vector<Vector2> formation;              // a slot per unit of `army`
    std::vector<::ArmyGroup> group;              // the selection by type
    std::deque<HeroStat> heroStat;               // in order of first appearance; records never move
    Vector2 positionStart{0.0f};
    Race* race = nullptr;
    std::optional<Waypoint> waypoint; // rally point for new units
    std::vector<std::string> complited;   // a name per finished building and research, repeats allowed
    std::vector<std::string> uncomplited; // research in progress
    std::vector<Upgrade> upgrade;         // per type, by groupId; never resized once the side is set up
    engine::Ref<AI> ai;
    engine::Ref<Player> player;
    engine::Ref<AbilitiesMethod> abilitiesMethod;
    Building* construction = nullptr; // the building type chosen for placement
    int fabricationMax = 9;           // a queue takes new orders only below this load
    int groupId = 0;                  // index in `group` of the active group
    int foodAll = 0;                  // food supply of the finished buildings, uncapped
    int heroProductionAmount = 0;     // hero orders queued and not yet finished or cancelled
    Hero* HeroUncomplited = nullptr;  // the hero type last queued; blocks another hero order
    int unitsAdded = 0;               // units that ever joined, for match reports
    int buildingsCompleted = 0;       // buildings that ever became operational, for match reports
};
