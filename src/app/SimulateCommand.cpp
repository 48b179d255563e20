#include "app/SimulateCommand.h"

#include "app/BattleScene.h"
#include "app/CommandLine.h"
#include "app/ComputerMatch.h"
#include "app/DataFolder.h"
#include "app/MatchInvariants.h"
#include "app/MatchReport.h"
#include "app/MatchTrace.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/HeadlessDriver.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

namespace
{
// A day of game time: far beyond any match, and few enough frames to count in a long.
constexpr double longestMatch = 24.0 * 60.0 * 60.0;

std::vector<const Contender*> Sides()
{
    std::vector<const Contender*> sides;
    if (Info::controller)
        for (const auto& side : Info::controller->contender)
            if (side)
                sides.push_back(side.Get());
    return sides;
}

// "Random" picks one of the three profiles from the seeded numbers; "none" stays none.
int Profile(const std::string& name)
{
    const int profile = BattleOptions::ProfileIndex(name);
    constexpr int random = 3;
    if (profile == random)
        return engine::Random::Range(0, random);
    return profile < 0 ? ComputerMatch::none : profile;
}
}

void SimulateCommand::Register(CLI::App& app, int& status)
{
    auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("simulate", "Plays a headless match and prints the outcome.");
    options->skirmish.AddSkirmishTo(*command);
    command->add_option("--ai0", options->ai0, "profile of side 0: Passive, Normal, Aggressive, Random or none")
        ->transform(BattleOptions::ProfileName(true))
        ->capture_default_str();
    command->add_option("--ai1", options->ai1, "profile of side 1: Passive, Normal, Aggressive, Random or none")
        ->transform(BattleOptions::ProfileName(true))
        ->capture_default_str();
    command->add_option("--max-minutes", options->maxMinutes, "game minutes after which an undecided match stops")
        ->check(CommandLine::PositiveUpTo(longestMatch / 60.0))
        ->capture_default_str();
    command->add_option("--seconds", options->seconds, "stop after this many game seconds")->check(CommandLine::PositiveUpTo(longestMatch));
    command->add_flag("--json", options->json, "print one JSON line");
    command->add_flag("--check", options->check, "check the match's invariants after every game second; a fault stops it with status 3");
    command->add_option("--trace", options->trace, "print a line per side every this many game seconds")->check(CommandLine::PositiveUpTo(longestMatch));
    command->add_option("--data", options->dataDir, "data folder")->default_str(DataFolder::Path());
    command->callback([options, &status] {
        if (options->dataDir.empty())
            options->dataDir = DataFolder::Path();
        status = Run(*options, std::cout, std::cerr);
    });
}

int SimulateCommand::Run(const Options& options, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> problems;
    if (!BattleScene::Register(options.dataDir, problems)) {
        for (const std::string& problem : problems)
            err << problem << '\n';
        return 1;
    }
    options.skirmish.Apply();
    // A headless match never waits for an advertisement.
    engine::AppServices::SetNetworkReachable(false);
    const int ai0 = Profile(options.ai0);
    const int ai1 = Profile(options.ai1);
    BattleScene::setup = [ai0, ai1](Initializer& initializer) { ComputerMatch::Prepare(initializer, ai0, ai1); };

    engine::SceneManager scenes;
    scenes.LoadNow(BattleScene::index);
    BattleScene::setup = nullptr;
    MatchReport report;
    report.Baseline(Sides());

    const double limit = options.seconds > 0.0 ? options.seconds : options.maxMinutes * 60.0;
    const auto wallStart = std::chrono::steady_clock::now();
    std::optional<MatchTrace> trace;
    if (options.trace > 0.0)
        trace.emplace(out, options.trace);
    engine::HeadlessDriver driver(scenes);
    const long frames = static_cast<long>(limit / driver.FrameTime()) + 2;
    std::string fault;
    double nextCheck = 1.0;
    driver.RunWhile(
        [&] {
            const std::vector<const Contender*> sides = Sides();
            const double now = engine::Time::timePrecise();
            report.Sample(sides, now);
            if (trace)
                trace->Sample(sides, now);
            if (options.check && now >= nextCheck) {
                nextCheck = std::floor(now) + 1.0;
                fault = MatchInvariants::Check(*scenes.Current(), sides);
            }
            return fault.empty() && !Info::gameEnd && now < limit - 1e-9;
        },
        frames);
    if (!fault.empty()) {
        err << "rotsoil simulate: at " << engine::Time::timePrecise() << " s of the match with --seed " << options.skirmish.seed << ": " << fault << '\n';
        return faultStatus;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    report.Finish(Sides(), Info::gameEnd, engine::Time::timePrecise(), wall);
    if (options.json)
        report.WriteJson(out);
    else
        report.WriteText(out);
    return 0;
}
