/*
 * Builds a small working economy in a fixed order: the map and the catalogue come up in the member
 * initialisers, then the constructor loads the prefabs, ties them to their types and gives both
 * sides records for the two extra buildings. Tests then place mines, trees and buildings, which
 * share the battle's scene and grid. Production orders go to a side's current selection, so a test
 * selects buildings before it orders. Results are read back from the side's army lists.
 */
#include "support/EconomyBattle.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/Production.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "magic/Environment.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int keepGroup = 5; // after the tiny race's five types
constexpr int cryptGroup = 6;

Building BuildingType(const char* name, int groupId, int health, int foodProduction, int gridSize, BuildingInfo price)
{
    Building building;
    building.Name = name;
    building.groupId = groupId;
    building.health = health;
    building.foodProduction = foodProduction;
    building.gridSize = gridSize;
    // Half the side length in cells: the keep's gridSize 3 gives 1.5, the crypt's 2 gives 1.0.
    building.size = static_cast<float>(gridSize) * 0.5f;
    building.buildingInfo = price;
    building.building = true;
    return building;
}

void Dress(StatisticCommon& type, engine::GameObject* prefab)
{
    // A fatal assertion leaves only the function it stands in, so a missing template keeps the
    // type's old prefab and the constructor carries on with the next type.
    ASSERT_NE(prefab, nullptr) << type.Name;
    type.prefab = prefab;
    type.prefabName = prefab->name;
}

Map& MakeMap(engine::Scene& scene)
{
    Map& map = scene.CreateObject("Map").AddComponent<Map>();
    // Info::map is global, so building another EconomyBattle points it at the newer map.
    Info::map = map;
    return map;
}

General& MakeGeneral(engine::Scene& scene)
{
    General& general = scene.CreateObject("General").AddComponent<General>();
    general.corpseStructure.Name = "Corpse Pile";
    general.corpseStructure.health = 100;
    general.corpseStructure.size = General::corpseStructureSize;
    Info::general = general;
    return general;
}

template <class R>
R& AddResource(engine::Scene& scene, const char* name, Vector2 position, int value)
{
    engine::GameObject& object = scene.CreateObject(name);
    object.SetPosition(Extends::ToVector3(position));
    scene.CreateObject(std::string(name) + " model", &object);
    R& resource = object.AddComponent<R>();
    // The 2D position is kept on the component as well as on the object; both come from the same
    // argument and have to agree.
    resource.position = position;
    resource.value = value;
    return resource;
}
}

// The initialisers follow the declaration order in the class: battle stands before map and
// general, so its scene exists when they are created in it.
EconomyBattle::EconomyBattle()
    : map(MakeMap(battle.scene)),
      general(MakeGeneral(battle.scene)),
      keep(BuildingType("Keep", keepGroup, 1500, 25, 3, BuildingInfo(300, 100, 0, 40.0f))),
      crypt(BuildingType("Crypt", cryptGroup, 500, 0, 2, BuildingInfo(150, 50, 0, 30.0f)))
{
    battle.UseTemplates();
    std::vector<std::string> problems;
    templates.LoadFolder(std::string(ROTSOIL_TEST_SUPPORT_DIR) + "/economy/prefabs", problems);
    // Comparing with an empty list prints the loader's messages on failure, and the constructor
    // still runs to its end.
    EXPECT_EQ(problems, std::vector<std::string>{});
    Race& race = battle.race;
    Dress(race.building[SmallBattle::hall], templates.Find("Hall"));
    Building& lumber = race.building[mill];
    Dress(lumber, templates.Find("Mill"));
    // The value picks the resource: 2 makes the mill take wood, while 1 below makes the keep take
    // gold.
    lumber.collecting = 2;
    keep.collecting = 1;
    Dress(keep, templates.Find("Keep"));
    Dress(crypt, templates.Find("Crypt"));
    // A hero template with its caster parts linked, so that a trained hero joins its records.
    Dress(race.hero[0], templates.Find("Paladin"));
    Environment::environment->corpseStructure = templates.Find("Pile");
    // No entity exists yet, so the sides' records may still grow.
    for (Contender* side : {&battle.user, &battle.computer}) {
        // Records are looked up by groupId, so the order counts: after the five existing records
        // the keep lands at index 5 and the crypt at 6, equal to keepGroup and cryptGroup.
        side->upgrade.emplace_back(&keep);
        side->upgrade.emplace_back(&crypt);
    }

    armorLv1.Name = "Armor Lv1";
    armorLv1.buildingInfo = BuildingInfo(100, 50, 0, 20.0f);
    armorLv2.Name = "Armor Lv2";
    armorLv2.buildingInfo = BuildingInfo(150, 100, 0, 30.0f);
    // Requirements are given as text, so this must match armorLv1.Name letter for letter.
    armorLv2.requirement = {"Armor Lv1"};
    goldExtraction.Name = "Gold Extraction";
    goldExtraction.buildingInfo = BuildingInfo(80, 40, 0, 25.0f);
    goldExtraction.limit = 2;
}

GoldMine& EconomyBattle::AddGoldMine(Vector2 position, int value)
{
    GoldMine& mine = AddResource<GoldMine>(battle.scene, "GoldMine", position, value);
    map.goldMine.emplace_back(mine);
    battle.grid.GridSet(Extends::ToVector3(position), 2, true);
    return mine;
}

Tree& EconomyBattle::AddTree(Vector2 position, int value)
{
    Tree& tree = AddResource<Tree>(battle.scene, "Tree", position, value);
    map.tree.emplace_back(tree);
    battle.grid.GridSet(Extends::ToVector3(position), 1, true);
    return tree;
}

// The new building is read back as the last entry of armyBuilding, which relies on Create
// appending it there before it returns.
Data& EconomyBattle::MakeBuilding(Contender& side, Building& type, Vector3 position)
{
    type.Create(side, position);
    return *side.armyBuilding.back();
}

Data& EconomyBattle::MakeBuilding(Contender& side, int building, Vector3 position)
{
    // The number indexes race.building. The keep and the crypt are not in that list, so they need
    // the overload that takes the type.
    return MakeBuilding(side, battle.race.building[static_cast<std::size_t>(building)], position);
}

void EconomyBattle::Select(Contender& side, std::initializer_list<Data*> buildings)
{
    std::vector<engine::Ref<Data>> picked;
    for (Data* building : buildings)
        picked.emplace_back(building);
    side.ArmySelection(picked);
}

void EconomyBattle::Order(Contender& side, IProduction& item)
{
    // The Production wrapper is a temporary that lives for this one call; the side must already
    // have its abilitiesMethod.
    Production(&item).CapabilityStart(*side.abilitiesMethod, side);
}

int EconomyBattle::CountOf(const Contender& side, const StatisticCommon& type)
{
    // Both lists are searched because the type may be a unit or a building. Empty references and
    // entities marked for destruction do not count, and types are compared by address, so a copy
    // of a type with the same name gives 0.
    int count = 0;
    for (const auto* list : {&side.armyUnit, &side.armyBuilding})
        for (const engine::Ref<Data>& entity : *list)
            count += entity && !entity->destruction && entity->statistic == &type ? 1 : 0;
    return count;
}
