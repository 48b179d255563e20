#include "app/MatchReport.h"
#include "app/MatchTrace.h"
#include "app/SimulateCommand.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Hero.h"
#include "magic/HeroStat.h"
#include "support/SmallBattle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

// Two idle sides on Wasteland: each main building binds to its gold mine when it is placed
// and draws 5 gold every 3 s, so 31 s bring ten draws on top of the 240 gold each side starts with.
TEST(SimulateCommandTest, IdleSidesGatherFiftyGoldInThirtyOneSeconds)
{
    SimulateCommand::Options options;
    options.skirmish.map = "Wasteland";
    options.ai0 = "none";
    options.ai1 = "none";
    options.seconds = 31.0;
    options.json = true;
    options.dataDir = ROTSOIL_DATA_DIR;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimulateCommand::Run(options, out, err), 0) << err.str();

    const nlohmann::json report = nlohmann::json::parse(out.str());
    ASSERT_EQ(report["sides"].size(), 2u);
    for (const nlohmann::json& side : report["sides"]) {
        EXPECT_EQ(side["gold"], 290) << side.dump();
        EXPECT_EQ(side["wood"], 50) << side.dump();
    }
}

// The trace shows a line per side at the start and after every period, before the report.
TEST(SimulateCommandTest, TheTracePrintsALinePerSideEveryPeriod)
{
    SimulateCommand::Options options;
    options.ai0 = "none";
    options.ai1 = "Normal";
    options.seconds = 21.0;
    options.trace = 10.0;
    options.json = true;
    options.dataDir = ROTSOIL_DATA_DIR;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimulateCommand::Run(options, out, err), 0) << err.str();

    std::istringstream lines(out.str());
    std::vector<std::string> trace;
    std::string line;
    while (std::getline(lines, line))
        trace.push_back(line);
    ASSERT_EQ(trace.size(), 7u) << out.str();
    for (int period = 0; period < 3; ++period)
        for (int side = 0; side < 2; ++side) {
            const std::string& entry = trace[static_cast<std::size_t>(period * 2 + side)];
            EXPECT_NE(entry.find(std::to_string(period * 10) + ".0s side " + std::to_string(side) + ": gold "), std::string::npos) << entry;
            EXPECT_EQ(entry.find("progress") != std::string::npos, side == 1) << "only the computer side has a planner: " << entry;
        }
    EXPECT_TRUE(nlohmann::json::accept(trace.back())) << "the report is still the last line";
}

// Each side's heroes in order of first appearance, with their level and whether the body lives.
TEST(SimulateCommandTest, TheTraceNamesEachSidesHeroesWithTheirLevel)
{
    SmallBattle battle;
    Hero& mage = battle.AddHeroType("Mage");
    std::ostringstream out;
    MatchTrace trace(out, 10.0);
    const std::vector<const Contender*> sides{&battle.user, &battle.computer};
    trace.Sample(sides, 0.0);

    battle.MakeHero(battle.user, Vector3(10, 0, 10));
    battle.MakeHero(battle.user, mage, Vector3(10, 0, 20));
    battle.user.heroStat.front().level = 3;
    battle.MakeHero(battle.computer, Vector3(30, 0, 30)).Health(nullptr, -100000.0f, true);
    trace.Sample(sides, 10.0);

    std::istringstream lines(out.str());
    std::vector<std::string> entries;
    for (std::string line; std::getline(lines, line);)
        entries.push_back(line);
    ASSERT_EQ(entries.size(), 4u) << out.str();
    const char* const expected[] = {" heroes -", " heroes -", " heroes Paladin 3, Mage 1", " heroes Paladin 1 (dead)"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        EXPECT_NE(entry.find(expected[i]), std::string::npos) << entry;
    }
}

// The time short of gold counts from each sample to the next, by the stock seen at the later one.
TEST(SimulateCommandTest, TheReportCountsTheTimeEachSideWasShortOfGold)
{
    SmallBattle battle;
    const std::vector<const Contender*> sides{&battle.user, &battle.computer};
    MatchReport report;
    report.Baseline(sides);
    battle.user.resources.gold = MatchReport::goldShort - 1;
    battle.computer.resources.gold = MatchReport::goldShort;
    report.Sample(sides, 2.0);
    report.Sample(sides, 5.0);
    battle.user.resources.gold = 500;
    report.Sample(sides, 9.0);
    report.Finish(sides, false, 9.0, 0.1);
    ASSERT_EQ(report.sides.size(), 2u);
    EXPECT_DOUBLE_EQ(report.sides[0].goldShortSeconds, 5.0);
    EXPECT_DOUBLE_EQ(report.sides[1].goldShortSeconds, 0.0);
}
