#pragma once

#include "core/Amelioration.h"
#include "core/Building.h"
#include "core/Improvement.h"
#include "engine/TemplateLibrary.h"
#include "engine/Vectors.h"
#include "support/SmallBattle.h"

#include <initializer_list>

class Data;
class General;
class GoldMine;
class Map;
class Tree;

// A SmallBattle with what gathering and production need: a map holding gold mines and trees,
// the registry's catalogue component (for the corpse pile type), and buildings that come from
// the construction factory with the templates of support/economy, so their gathering and
// production components are linked as in the game.
//
// The hall gathers gold and trains; the farm of the tiny race is turned into a lumber mill;
// the keep is the hall's modernisation; the crypt trains from corpse piles.
class EconomyBattle
{
public:
    static constexpr int mill = SmallBattle::farm; // gathers wood here: 2 x 2 cells, size 1

    EconomyBattle();

    GoldMine& AddGoldMine(Vector2 position, int value); // blocks its 2 x 2 cells
    Tree& AddTree(Vector2 position, int value);         // blocks its cell
    // A building completed at once, as the battle's starting buildings are.
    Data& MakeBuilding(Contender& side, Building& type, Vector3 position);
    Data& MakeBuilding(Contender& side, int building, Vector3 position);
    // Selects the buildings, so that the side's production commands go to them.
    static void Select(Contender& side, std::initializer_list<Data*> buildings);
    // Buys `item` as the production command button of the selected group does.
    void Order(Contender& side, IProduction& item);
    // Entities of the type still standing on the side.
    static int CountOf(const Contender& side, const StatisticCommon& type);

    SmallBattle battle;
    engine::TemplateLibrary templates;
    Map& map;
    General& general;
    Building keep;  // the hall's modernisation: gathers gold, trains, food 25
    Building crypt; // trains from corpse piles
    Improvement armorLv1;
    Improvement armorLv2; // requires "Armor Lv1"
    Amelioration goldExtraction; // limit 2
};
