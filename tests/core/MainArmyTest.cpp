// The queries of Main that read the running battle's sides and corpses.
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "magic/Corpse.h"
#include "support/SmallBattle.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Ref;

namespace
{
// Appends to the controller's list as well as creating the object. The order of that list stands
// for age, so tests must lay the oldest corpse first.
Corpse& LayCorpse(SmallBattle& battle, Contender& side, Vector3 position)
{
    engine::GameObject& object = battle.scene.CreateObject("Corpse");
    object.SetPosition(position);
    Corpse& corpse = object.AddComponent<Corpse>();
    corpse.contender = side;
    battle.controller.corpse.push_back(corpse);
    return corpse;
}
}

TEST(MainArmyTest, UnitsInRangeOfAFilterNeverIncludeBuildingsAndShrinkBySize)
{
    SmallBattle battle;
    // Stands exactly on the centre of the search, so only the exclusion of buildings can keep it
    // out of the result.
    battle.MakeBuilding(battle.computer, SmallBattle::hall, Vector3(10, 0, 10));
    battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(10, 0, 11));
    // Its distance is 4.5, which still counts once the unit's size is taken off the range of 5;
    // the archer at 4.8 no longer does.
    Data& inside = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(10, 0, 14.5f));
    battle.MakeUnit(battle.computer, SmallBattle::archer, Vector3(10, 0, 14.8f)); // within 5, but not within 5 less its size

    const std::vector<Ref<Data>> enemies = Main::ArmyUnitInRange(Main::Enemy(battle.user), Vector3(10, 0, 10), 5.0f);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0], &inside);
    EXPECT_EQ(Main::ArmyUnit(Main::Team(battle.user)).size(), 1u);
    // The last argument is a change, not a new value: -10 leaves 90 of 100. The result is the
    // number of units.
    EXPECT_EQ(Main::ArmyUnitHealth(enemies, nullptr, -10.0f), 1);
    EXPECT_FLOAT_EQ(inside.health, 90.0f);
}

TEST(MainArmyTest, OldestCorpseInRangeWinsOverANearerOne)
{
    SmallBattle battle;
    // Lies 3 from the centre while the later corpse lies 1 away, so age and nearness give
    // different answers.
    Corpse& old = LayCorpse(battle, battle.computer, Vector3(13, 0, 10));
    Corpse& own = LayCorpse(battle, battle.user, Vector3(11, 0, 10));
    LayCorpse(battle, battle.user, Vector3(10, 5, 10)); // 5 away in 3D: out of reach

    EXPECT_EQ(Main::CorpseInRangeOldest(Vector3(10, 0, 10), 5.0f), &old);
    EXPECT_EQ(Main::CorpseInRange(Vector3(10, 0, 10), 5.0f).size(), 2u);
    const std::vector<Ref<Corpse>> mine = Main::CorpseOwnInRange(battle.user, Vector3(10, 0, 10), 5.0f);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0], &own);
    EXPECT_EQ(Main::CorpseInRangeOldest(Vector3(30, 0, 30), 5.0f), nullptr);
}
