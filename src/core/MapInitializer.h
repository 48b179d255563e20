#pragma once

#include "core/ContenderInfo.h"
#include "core/ListVector2.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine { class GameObject; }
class Contender;
class Initializer;
class Map;

// The start data of a map: which sides exist, where they start and with what, the walk grid
// as the data stores it, and where the computer may build around each gold mine. At battle
// start it turns that data into the match's sides and then removes itself.
class MapInitializer : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<MapInitializer>& c);

    static constexpr int startGold = 240;
    static constexpr int startWood = 50;

    std::vector<ContenderInfo> contenderInfo; // one start entry per side; exactly one has id 0
    std::vector<ListVector2> goldPosition;    // per gold mine, in the order of Map.goldMine
    engine::Ref<engine::GameObject> stump;    // template left by a felled tree
    engine::Ref<engine::GameObject> tree;     // template of a falling tree
    std::vector<bool> grid;                   // walk grid column by column: cell (x, z) at x * height + z
    engine::Ref<Map> map;                     // the map of the same object

    // Sets up the map copy and creates the sides; answers them in the order of the start entries.
    std::vector<engine::Ref<Contender>> Beginning(Initializer& initializer);
    void ArmyInitialize(Initializer& initializer, int graczId, std::vector<engine::Ref<Contender>>& contender);
    // How many orders a computer side's building queues for the race with that index.
    static int ComputerFabricationMax(int race);

private:
    void GridCopy();
    Contender& SideFor(Initializer& initializer, const ContenderInfo& info, int graczId, int race);
    void SideStart(Contender& side, const ContenderInfo& info, int race);
};
