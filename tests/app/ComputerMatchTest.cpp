/*
 * Checks matches in which the computer plays both sides, or in which a side has no planner at all.
 * Most tests build an AIBattle from a few options, run it for a stretch of game time and read the
 * two sides and their planners. The last one runs the game binary instead and parses the JSON
 * report it prints.
 */
#include "app/ComputerMatch.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Info.h"
#include "support/AIBattle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace
{
// These numbers are both passed in as ai0 and ai1 and compared with AIType(), so they must match
// the planner's own numbering.
constexpr int passive = 0;
constexpr int aggressive = 2;

// Returns what the program writes to standard output; its exit status is dropped. If the pipe
// can't be opened the result is empty, which the JSON parser rejects by throwing, so the calling
// test still fails.
std::string Output(const std::string& arguments)
{
    std::string output;
    FILE* pipe = popen((std::string(ROTSOIL_BINARY) + " " + arguments).c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    // Appends only the bytes read, so a short last block adds nothing stale; a count of 0 ends the
    // loop.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    pclose(pipe);
    return output;
}
}

TEST(ComputerMatchTest, BothSidesArePlayedByTheComputerEachWithItsProfile)
{
    AIBattle battle({.race0 = "Undead", .race1 = "Humans", .ai0 = aggressive, .ai1 = passive});
    const Contender& side0 = battle.Side(0);
    const Contender& side1 = battle.Side(1);
    EXPECT_EQ(side0.contenderId, 0);
    EXPECT_FALSE(side0.player);
    ASSERT_TRUE(side0.IsAIHaveEconomy() && side0.IsAIHaveArmy());
    EXPECT_EQ(side0.ai->AIType(), aggressive);
    EXPECT_EQ(side1.ai->AIType(), passive);
    EXPECT_NE(side0.team, side1.team);
    EXPECT_EQ(side0.fabricationMax, 3); // an undead computer side
    EXPECT_EQ(side1.fabricationMax, 2);
    // Undead Aggressive and Humans Passive start with different gold targets.
    EXPECT_EQ(battle.Economy(0).goldExtractionTarget, 4);
    EXPECT_EQ(battle.Economy(1).goldExtractionTarget, 6);
}

TEST(ComputerMatchTest, ASideWithoutAProfileHasNoPlanners)
{
    AIBattle battle({.ai0 = ComputerMatch::none, .ai1 = ComputerMatch::none});
    for (int id : {0, 1}) {
        EXPECT_FALSE(battle.Side(id).player);
        EXPECT_FALSE(battle.Side(id).IsAIHaveEconomy());
        EXPECT_FALSE(battle.Side(id).IsAIHaveArmy());
    }
    // With no planner to order construction, each side must still have just its main building
    // afterwards.
    battle.Run(30.0);
    EXPECT_EQ(battle.Side(0).armyBuilding.size(), 1u);
    EXPECT_EQ(battle.Side(1).armyBuilding.size(), 1u);
}

// Trained units, not only the starting ones, go on the attack.
TEST(ComputerMatchTest, ASeededMatchReachesItsFirstAttack)
{
    AIBattle battle({.race0 = "Humans", .race1 = "Undead", .ai0 = aggressive, .ai1 = aggressive, .seed = 7});
    // One and the same side must meet both conditions. Sides start with three units, so a count
    // above 3 means at least one was added later.
    const auto attacked = [&battle] {
        for (int id : {0, 1})
            if (battle.Army(id).attacksLaunched > 0 && battle.Side(id).unitsAdded > 3)
                return true;
        return false;
    };
    // Steps of 5 up to 480 allow at most 96 runs. The loop also stops when the match ends, and the
    // check below then fails if no attack came before that.
    constexpr double limit = 8.0 * 60.0;
    for (double time = 0.0; time < limit && !attacked() && !Info::gameEnd; time += 5.0)
        battle.Run(5.0);
    EXPECT_TRUE(attacked());
}

TEST(ComputerMatchTest, TheJsonReportTellsAttacksAndPeakFoodPerSide)
{
    const nlohmann::json report = nlohmann::json::parse(Output("simulate --ai0 aggressive --ai1 passive --seconds 20 --json"));
    ASSERT_EQ(report["sides"].size(), 2u);
    for (const auto& side : report["sides"]) {
        EXPECT_TRUE(side.contains("attacksLaunched"));
        EXPECT_TRUE(side.contains("peakFood"));
        EXPECT_TRUE(side.contains("unitsTrained"));
        EXPECT_TRUE(side.contains("buildingsBuilt"));
    }
}
