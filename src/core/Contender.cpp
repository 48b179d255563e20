/*
 * Keeps the state of one side in a match: its resources and food limit, the names of what it has
 * completed, its buildings, units and heroes, and its current selection. Changes are passed on to
 * whoever runs the side, the player's interface or the economy and army parts of the computer
 * opponent, after a test that the receiver exists. A selection is split into groups of one
 * statistic groupId each, and the contender's own groupId is the index of the active group, which
 * receives the commands. Taking objects out of the lists and out of the selection are separate
 * calls.
 */
#include "core/Contender.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "control/Player.h"
#include "control/UI.h"
#include "core/Building.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Main.h"
#include "core/Map.h"
#include "core/Race.h"
#include "engine/GameObject.h"
#include "magic/AbilitiesMethod.h"
#include "magic/CapabilityTarget.h"
#include "magic/Spellcaster.h"
#include "units/Creation.h"
#include "units/FogOfWar.h"
#include "units/Movement.h"
#include "units/ResourceCommon.h"

#include <algorithm>

namespace
{
constexpr float heroExpRange = 15.0f; // heroes nearer than this to a victim gain experience

bool Holds(const ArmyGroup& group, const Data& data)
{
    return std::any_of(group.group.begin(), group.group.end(), [&data](const engine::Ref<Data>& member) { return member == &data; });
}
}

void Contender::Describe(engine::ClassBuilder<Contender>& c)
{
    c.Name("Contender")
        .Field("contenderId", &Contender::contenderId)
        .Field("team", &Contender::team)
        .Field("fabricationMax", &Contender::fabricationMax)
        .Field("ai", &Contender::ai)
        .Field("player", &Contender::player)
        .Field("abilitiesMethod", &Contender::abilitiesMethod);
}

// Pays first and looks for a shortage afterwards: with 100 gold and a price of 120 the stock falls
// to -20, so the price is given back and the purchase refused. On true the price has already been
// taken, so the caller must not charge it again.
bool Contender::PurchaseAvailability(const Price& price)
{
    resources.Pay(price, 1);
    // Gold is tested before wood and wood before food, and only the first shortage is named. A
    // price without food passes even if the side is over its food limit, and using exactly the
    // limit is allowed.
    const char* missing = nullptr;
    if (resources.gold < 0)
        missing = "gold";
    else if (resources.wood < 0)
        missing = "wood";
    else if (price.food > 0 && resources.food > foodLimit)
        missing = "food";
    if (!missing) {
        ResourcesUpdate();
        return true;
    }
    resources.RePay(price);
    UI::Communique(std::string("Not enough ") + missing, *this);
    return false;
}

// False when the draw emptied the resource.
bool Contender::ResourcesCollect(ResourceCommon& resource, int amount)
{
    // Read before the draw, because the return value compares against the old stock. From a stock
    // of 10, a draw of 4 returns true; a draw of 10 or 15 takes 10 and returns false.
    const int stock = resource.value;
    const int taken = std::min(amount, stock);
    resource.value -= taken;
    resource.CollectAction(resources, taken);
    ResourcesUpdate();
    return amount < stock;
}

void Contender::ResourcesUpdate()
{
    if (player)
        player->ResourcesUpdate();
}

void Contender::FoodLimit(int value)
{
    // The uncapped sum is kept beside the capped limit so that later losses count correctly. If
    // the cap were 100 and the supply 110, losing 20 would leave 90, whereas lowering the capped
    // value would give 80.
    foodAll += value;
    foodLimit = std::min(foodAll, Contender::foodCap);
    ResourcesUpdate();
}

void Contender::ResourceCollectStatusChange(int type, int level, int multipler)
{
    if (IsAIHaveEconomy())
        ai->economy->ResourceExtractionLevel(type, level, multipler);
}

bool Contender::IsProduced(const std::string& name) const
{
    return std::find(complited.begin(), complited.end(), name) != complited.end();
}

bool Contender::IsProducing(const std::string& name) const
{
    return std::find(uncomplited.begin(), uncomplited.end(), name) != uncomplited.end();
}

void Contender::BuildingStart(Data& data)
{
    Building& building = *data.GetBuilding();
    ++buildingsCompleted;
    FoodLimit(building.foodProduction);
    BuildingAIEnd(building, data);
    // One entry is added per building, so two of the same type leave two entries; IsProduced needs
    // just one of them. The economy has been told before the name is listed.
    complited.push_back(building.Name);
    if (Info::IsUndead(*race))
        Info::map->RottenSoilCreate(data);
}

// Defeat comes every time the side loses its last building; the match flow decides what it means.
void Contender::BuildingLost(Building& building, Data& data)
{
    // The lost building must already be out of armyBuilding, since an empty list is what marks the
    // last loss. In that case the economy is not told.
    if (armyBuilding.empty())
        Info::controller->ContenderDefeat(*this);
    else if (IsAIHaveEconomy())
        ai->economy->BuildingDestroy(building, data);
}

void Contender::BuildingAIEnd(Building& building, Data& data)
{
    if (IsAIHaveEconomy())
        ai->economy->BuildingEnd(building, data);
}

Data& Contender::BuildStart(Vector3 position)
{
    // The type to build is read from construction, which must be set before this call.
    Data& data = Creation::BuildingNew(*construction, *this, position, true);
    return Creation::BuildingFieldNew(data, *construction, false);
}

void Contender::ArmyBuildingDeselect(Data& data)
{
    std::erase_if(armyBuilding, [&data](const engine::Ref<Data>& entry) { return entry == &data; });
}

void Contender::TerrainReveal(Data& data, int result)
{
    if (player && Info::fogOfWar)
        Info::fogOfWar->RevealStatic(data, result);
}

void Contender::ArmyUnitAdd(Data& data)
{
    armyUnit.push_back(data);
    // A running total: ArmyUnitDeselect shortens armyUnit but leaves this count as it is.
    ++unitsAdded;
    ArmyNumberChanged(data);
}

// Clears the unit from the side's list and from the current selection, so that neither keeps an
// entry for it.
void Contender::ArmyUnitDeselect(Movement& movement)
{
    std::erase_if(armyUnit, [&movement](const engine::Ref<Data>& entry) { return entry && entry->movement == &movement; });
    std::erase_if(army, [&movement](const engine::Ref<Movement>& entry) { return entry == &movement; });
}

void Contender::ArmyNumberChanged(Data& data)
{
    if (IsAIHaveArmy())
        ai->army->ArmyNumberChanged(data.statistic->buildingInfo.food);
}

bool Contender::IsArmyEmpty() const
{
    return armyUnit.empty();
}

void Contender::HeroAdd(Spellcaster& spellcaster)
{
    // The size is read before the record is added, so the first hero gets 0 and the id is the
    // record's index. The hero keeps the address of its record, which must therefore stay in
    // place.
    spellcaster.heroId = static_cast<int>(heroStat.size());
    spellcaster.heroStat = &heroStat.emplace_back(spellcaster);
}

// Only enemies' deaths count: a side cannot feed its heroes its own units. A hero whose body is
// dying gains nothing, even before its object is gone.
void Contender::HeroExp(Data& victim)
{
    if (!Main::Enemy(*this).Equals(victim))
        return;
    // A record can remain after its hero's object is gone, so data is tested before use. The range
    // is exclusive: a hero at exactly 15 gains nothing.
    for (HeroStat& record : heroStat)
        if (record.data && !record.data->destruction && Main::Vector3Distance(record.data->Position(), victim.Position()) < heroExpRange)
            record.Exp(victim);
}

void Contender::HeroProduction(Hero* hero, int value)
{
    HeroUncomplited = hero;
    heroProductionAmount += value;
}

void Contender::CapabilityUpdate()
{
    if (player)
        player->ui->CapabilityUpdate(*this, groupId, false);
}

void Contender::CapabilityUpdateIfVisible(Data& data)
{
    if (!player)
        return;
    // The first member of the active group stands for what is shown. Comparing statistics lets a
    // change on another object of the same type refresh the panel too, while the contender test
    // keeps out the same type on another side.
    const Data* shown = ArmyGroupMembershipData();
    if (shown && Info::SameContender(*shown, *data.contender) && shown->statistic == data.statistic)
        CapabilityUpdate();
}

void Contender::CapabilityBeginning(int id)
{
    abilitiesMethod->Beginning(id);
}

// Without a selection there is nobody to carry the command out.
void Contender::CapabilityAction(const CapabilityTarget& target)
{
    if (::ArmyGroup* membership = ArmyGroupMembership())
        abilitiesMethod->OrderExecutive(*membership, target);
}

bool Contender::IsAIHaveArmy() const
{
    return ai && ai->army;
}

bool Contender::IsAIHaveEconomy() const
{
    return ai && ai->economy;
}

void Contender::ArmySelection(std::span<const engine::Ref<Data>> data)
{
    std::vector<engine::Ref<engine::GameObject>> list;
    army.clear();
    groupId = 0;
    // True means the pick held no own unit. The movement list then stays empty and the formation
    // is kept.
    if (ArmyGroup(data, list))
        return;
    formation.clear(); // the next march lays the new selection out again
    for (const engine::Ref<engine::GameObject>& object : list)
        army.push_back(object->GetComponent<Movement>());
}

// A pick that holds any own unit selects only units; a pick of buildings only selects those.
bool Contender::ArmyGroup(std::span<const engine::Ref<Data>> data, std::vector<engine::Ref<engine::GameObject>>& list)
{
    group.clear();
    bool noUnit = true;
    for (const engine::Ref<Data>& entry : data) {
        if (!entry || !Info::SameContender(*entry, *this) || entry->undetectable || entry->disabled)
            continue;
        const bool unit = !entry->statistic->building;
        // The first unit throws out the buildings gathered so far, and later buildings are then
        // passed over: building, unit, building, unit ends as two units.
        if (unit && noUnit) {
            group.clear();
            list.clear();
        }
        if (unit || noUnit)
            ArmyGroupAdd(list, *entry);
        noUnit = noUnit && !unit;
    }
    return noUnit;
}

void Contender::ArmyGroupAdd(std::vector<engine::Ref<engine::GameObject>>& list, Data& data)
{
    list.push_back(data.gameObject());
    if (::ArmyGroup* membership = ArmyGroupMembership(data, true))
        membership->group.push_back(data);
    else
        group.emplace_back(data.statistic->groupId, data);
}

::ArmyGroup* Contender::ArmyGroupMembership(Data& data, bool add)
{
    // The comparison with add serves two uses. With true it finds a group of the same type that
    // does not hold the object yet, to put it in; with false it finds the one that does, to take
    // it out. The pointer leads into the group vector and is valid only until that changes.
    for (::ArmyGroup& candidate : group)
        if (candidate.id == data.statistic->groupId && Holds(candidate, data) != add)
            return &candidate;
    return nullptr;
}

::ArmyGroup* Contender::ArmyGroupMembership()
{
    // Here groupId is a position in the group list, not the type's groupId that each group carries
    // as its id. With nothing selected, index 0 is out of range and the result is null.
    return groupId >= 0 && groupId < static_cast<int>(group.size()) ? &group[static_cast<std::size_t>(groupId)] : nullptr;
}

Data* Contender::ArmyGroupMembershipData()
{
    const ::ArmyGroup* active = ArmyGroupMembership();
    // Reading the front needs a group with at least one member, which is why ArmyGroupDeselect
    // removes a group as soon as it is empty.
    return active ? active->group.front().Get() : nullptr;
}

void Contender::ArmyGroupDeselect(Data& data)
{
    ::ArmyGroup* membership = ArmyGroupMembership(data, false);
    if (!membership)
        return;
    std::erase_if(membership->group, [&data](const engine::Ref<Data>& member) { return member == &data; });
    if (membership->group.empty()) {
        // Erasing moves later groups down by one, so the old index could point at a different
        // group; the first one becomes active instead.
        groupId = 0;
        group.erase(group.begin() + (membership - group.data()));
        if (player)
            player->GroupUpdateTry();
    }
    if (player)
        player->TrainingTryUpdate();
}

bool Contender::IsGroupAvailability() const
{
    return !group.empty();
}

bool Contender::IsGroupMembershipContainsOne() const
{
    // Both sizes matter, because a single group can hold several objects of one type.
    return group.size() == 1 && group.front().group.size() == 1;
}
