/*
 * Tests MatchInvariants::Check in both directions: it has to name a fault planted in a sound
 * battle and stay silent through played matches. The first test builds a new SmallBattle per case,
 * requires an empty result, applies one fault and searches the second result for the expected
 * text. The second test plays seeded computer matches through SimulateCommand with its check
 * option on and judges them by the returned status.
 */
#include "app/MatchInvariants.h"
#include "app/SimulateCommand.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "support/SmallBattle.h"
#include "units/Grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each rule reports the fault put into an otherwise sound battle.
TEST(MatchInvariantsTest, EachRuleReportsItsFault)
{
    const struct
    {
        const char* name;
        std::function<void(SmallBattle&, Data& footman)> breakIt;
        // Only a part of the report, looked up with find, so the text around it may change without
        // breaking the case.
        const char* expected;
    } cases[] = {
        {"food nobody holds", [](SmallBattle& battle, Data&) { battle.user.resources.food += 1; }, "side 0: food in use is 3, but its units and queued orders hold 2"},
        {"a free footprint cell", [](SmallBattle& battle, Data&) { battle.walkGrid.Set(10, 10, false); }, "cell (10, 10) of its footprint is free on the walk grid"},
        {"a unit listed twice", [](SmallBattle& battle, Data& footman) { battle.user.armyUnit.emplace_back(&footman); }, "is 2 times in side 0's armyUnit"},
        {"a unit on the other side's list", [](SmallBattle& battle, Data& footman) { battle.computer.armyUnit.emplace_back(&footman); },
         "is 1 times in side 1's armyUnit"},
        {"a building left out", [](SmallBattle& battle, Data&) { battle.user.armyBuilding.clear(); }, "is 0 times in side 0's armyBuilding"},
        {"a removed entity", [](SmallBattle& battle, Data&) {
             // The pointer goes on the list before the object is destroyed. No frame runs between
             // the fault and the next Check, so the removal has to be immediate.
             Data& gone = battle.MakeUnit(battle.computer, SmallBattle::archer, Vector3(30, 0, 30));
             battle.user.armyBuilding.emplace_back(&gone);
             engine::GameObject::DestroyImmediate(gone.gameObject());
         }, "side 0: armyBuilding holds a removed entity"},
    };
    for (const auto& c : cases) {
        SmallBattle battle;
        battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(10, 0, 10));
        Data& footman = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(20, 0, 20));
        footman.foodInUse = true;
        // Set by hand to the 2 food the footman holds, so the untouched battle balances. The food
        // case raises it to 3 and expects "is 3, but its units and queued orders hold 2".
        battle.user.resources.food = 2;
        // The order gives the side numbers in the reports: the user is side 0, the computer side
        // 1.
        const std::vector<const Contender*> sides{&battle.user, &battle.computer};
        // Stops the test if the battle is already unsound, because a report after the fault would
        // then prove nothing about that fault.
        ASSERT_EQ(MatchInvariants::Check(battle.scene, sides), "") << c.name;
        c.breakIt(battle, footman);
        const std::string fault = MatchInvariants::Check(battle.scene, sides);
        EXPECT_NE(fault.find(c.expected), std::string::npos) << c.name << ": " << fault;
    }
}

// A few seeded computer matches of the shipped game keep every rule through every game second.
TEST(MatchInvariantsTest, SeededComputerMatchesKeepEveryRule)
{
    const struct
    {
        const char* map;
        const char* race0;
        const char* race1;
        const char* ai0;
        const char* ai1;
        std::uint32_t seed;
    } matches[] = {
        {"Wasteland", "Undead", "Humans", "Aggressive", "Normal", 11},
        {"Forest", "Humans", "Undead", "Normal", "Aggressive", 12},
        {"Wasteland", "Undead", "Undead", "Aggressive", "Aggressive", 13},
    };
    for (const auto& match : matches) {
        SimulateCommand::Options options;
        options.skirmish.map = match.map;
        options.skirmish.race0 = match.race0;
        options.skirmish.race1 = match.race1;
        options.skirmish.seed = match.seed;
        options.ai0 = match.ai0;
        options.ai1 = match.ai1;
        options.maxMinutes = 8.0;
        options.check = true;
        options.json = true;
        options.dataDir = ROTSOIL_DATA_DIR;
        std::ostringstream out;
        std::ostringstream err;
        // The error stream joins the failure message, next to the map and the seed needed to play
        // the match again.
        EXPECT_EQ(SimulateCommand::Run(options, out, err), 0) << match.map << " seed " << match.seed << ": " << err.str();
    }
}
}
