/*
 * Runs a match without a window, either from command line options or against a recorded replay.
 * Run and Replay differ in the mode of the MatchLog they create, and both pass it to Play, which
 * loads the battle, steps it and judges the result. Prepare must come before the scene loads,
 * because it leaves a setup function in BattleScene that needs the chosen sides. Play returns 0
 * for a finished match, 1 for a failure or a replay that differs, and faultStatus for a broken
 * invariant.
 */
#include "app/SimulateCommand.h"

#include "app/BattleScene.h"
#include "app/CommandLine.h"
#include "app/ComputerMatch.h"
#include "app/DataFingerprint.h"
#include "app/DataFolder.h"
#include "app/MatchInvariants.h"
#include "app/MatchLog.h"
#include "app/MatchReport.h"
#include "app/MatchTrace.h"
#include "app/ReplayFile.h"
#include "app/UserMatch.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

namespace
{
// A day of game time: far beyond any match, and few enough frames to count in a long.
constexpr double longestMatch = 24.0 * 60.0 * 60.0;
constexpr float frameTime = 1.0f / 60.0f;

// In game seconds; a positive --seconds wins over --max-minutes. With no seconds given, 10 minutes
// become 600.
double Limit(const SimulateCommand::Options& options) { return options.seconds > 0.0 ? options.seconds : options.maxMinutes * 60.0; }

std::vector<const Contender*> Sides()
{
    std::vector<const Contender*> sides;
    MatchLog::Sides(sides);
    return sides;
}

// "Random" picks one of the three profiles from the seeded numbers; "none" stays none.
int Profile(const std::string& name)
{
    const int profile = BattleOptions::ProfileIndex(name);
    constexpr int random = 3;
    // The upper bound is left out of the draw, so the result is 0, 1 or 2. Each use takes a number
    // from the shared sequence, so adding or moving a draw changes the match a seed gives.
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
    command->add_option("--record", options->record, "write the match's replay to this file");
    command->callback([options, &status] {
        // An empty folder option is filled in when the command runs.
        if (options->dataDir.empty())
            options->dataDir = DataFolder::Path();
        status = Run(*options, std::cout, std::cerr);
    });
}

int SimulateCommand::Run(const Options& options, std::ostream& out, std::ostream& err)
{
    ReplayFile replay;
    std::string error;
    // The fingerprint is needed only in a recording, and it is taken before the match so that a
    // failure shows up before any time is spent playing.
    if (!options.record.empty() && !DataFingerprint::Of(options.dataDir, replay.dataFingerprint, error)) {
        err << "rotsoil simulate: " << error << '\n';
        return 1;
    }
    const BattleOptions& skirmish = options.skirmish;
    replay.setup = {skirmish.map, skirmish.race0, skirmish.race1, options.ai0, options.ai1, skirmish.seed, Limit(options), options.check};
    // In record mode the log fills `replay` while Play runs, so the file can be written only
    // afterwards.
    MatchLog log(replay, options.record.empty() ? MatchLog::Mode::play : MatchLog::Mode::record);
    const int status = Play(options, log, out, err);
    // A match stopped at a fault is recorded too: its replay is what reproduces the fault.
    if (status != 1 && !options.record.empty() && !replay.Write(options.record, error)) {
        err << "rotsoil simulate: cannot write the replay " << options.record << ": " << error << '\n';
        return 1;
    }
    return status;
}

int SimulateCommand::Replay(const Options& options, const ReplayFile& replay, std::ostream& out, std::ostream& err)
{
    // The log needs a replay it may change, so it works on a copy and the caller's stays as it
    // was.
    ReplayFile played = replay;
    MatchLog log(played, MatchLog::Mode::verify);
    return Play(options, log, out, err);
}

void SimulateCommand::Prepare(const Options& options, MatchLog& log)
{
    BattleOptions skirmish = options.skirmish;
    // ReplayRecorder stores this name for side 0 when a user played, which leaves ai1 as the only
    // computer profile.
    const bool user = options.ai0 == UserMatch::side;
    if (user)
        skirmish.ai = options.ai1;
    skirmish.Apply();
    // A headless match never waits for an advertisement.
    engine::AppServices::SetNetworkReachable(false);
    if (user) {
        // The setup function keeps a reference to the log, so it must run while the log lives;
        // Play clears it after loading.
        BattleScene::setup = [&log, seed = skirmish.seed](Initializer& initializer) { UserMatch::PlayBack(initializer, log, seed); };
        return;
    }
    // Two separate statements fix the order of any random draws, side 0 first. As arguments of one
    // call their order would be unspecified, and a seed could give different profiles.
    const int ai0 = Profile(options.ai0);
    const int ai1 = Profile(options.ai1);
    BattleScene::setup = [ai0, ai1, replayed = log.Verifying()](Initializer& initializer) {
        ComputerMatch::Prepare(initializer, ai0, ai1);
        // A replayed match between computers must not be changed by live input.
        if (replayed)
            UserMatch::InputOff(initializer);
    };
}

int SimulateCommand::Play(const Options& options, MatchLog& log, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> problems;
    if (!BattleScene::Register(options.dataDir, problems)) {
        for (const std::string& problem : problems)
            err << problem << '\n';
        return 1;
    }
    engine::SceneManager scenes;
    Prepare(options, log);
    scenes.LoadNow(BattleScene::index);
    // The scene is loaded and the setup function has done its work; left in place, it would also
    // apply to a later battle and hold on to this match's log.
    BattleScene::setup = nullptr;
    MatchReport report;
    // Taken after loading and before the first frame, so the report starts from the sides as the
    // battle set them up.
    report.Baseline(Sides());

    const double limit = Limit(options);
    // Started after loading, so the wall time covers the match alone.
    const auto wallStart = std::chrono::steady_clock::now();
    std::optional<MatchTrace> trace;
    if (options.trace > 0.0)
        trace.emplace(out, options.trace);
    // A match the user played ends where its recording ends, at no limit and not at its end.
    const bool user = options.ai0 == UserMatch::side;
    // The two extra frames leave the ending to the time test rather than to this count. For 60
    // seconds the float step makes the division fall just short of 3600, so it truncates to 3599
    // and the bound is 3601.
    const long frames = user ? std::numeric_limits<long>::max() : static_cast<long>(limit / frameTime) + 2;
    std::string fault;
    double nextCheck = 1.0;
    std::vector<const Contender*> sides; // reused by every frame
    // Runs before each frame: it samples the battle as it stands, then says whether another frame
    // should follow.
    const auto going = [&] {
        MatchLog::Sides(sides);
        const double now = engine::Time::timePrecise();
        report.Sample(sides, now);
        if (trace)
            trace->Sample(sides, now);
        if (options.check && now >= nextCheck) {
            // Moves to the next whole second: a check at 1.02 sets 2.0. A long frame that passes
            // several seconds causes one check, not one for each.
            nextCheck = std::floor(now) + 1.0;
            fault = MatchInvariants::Check(*scenes.Current(), sides);
        }
        // Sampled even when a fault was just found, so the log also covers the state at the fault.
        const bool agrees = log.Sample(now, *scenes.Current(), sides);
        // The small margin lets a time that rounding left a hair under the limit count as having
        // reached it.
        return agrees && fault.empty() && (user || (!Info::gameEnd && now < limit - 1e-9));
    };
    // A replayed match whose rules would go on past the recorded frames no longer matches.
    bool outOfFrames = false;
    // For a user's match the frames are tested before going() is called, so the state after the
    // last recorded frame is not sampled. This matches ReplayRecorder, which samples only ahead of
    // a frame.
    for (long frame = 0; frame < frames && !(user && !log.HasFrame()) && going(); ++frame) {
        // Reached only when the rules want another frame, so having none left here means the match
        // ran longer than its recording.
        outOfFrames = !log.HasFrame();
        if (outOfFrames)
            break;
        scenes.Frame(log.NextFrame(frameTime));
    }
    // A fault is reported ahead of any difference from the recording, and its own status lets Run
    // still write the replay.
    if (!fault.empty()) {
        err << "rotsoil simulate: at " << engine::Time::timePrecise() << " s of the match with --seed " << options.skirmish.seed << ": " << fault << '\n';
        return faultStatus;
    }
    if (!log.Agrees(outOfFrames)) {
        // Zero means no differing second was noted, as when the frames ran out; the current game
        // second is named instead.
        const int second = log.FirstDifference() != 0 ? log.FirstDifference() : static_cast<int>(std::floor(engine::Time::timePrecise()));
        err << "rotsoil replay: the replay no longer matches this program: the battle differs at game second " << second << '\n';
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    report.Finish(Sides(), Info::gameEnd, engine::Time::timePrecise(), wall);
    if (options.json)
        report.WriteJson(out);
    else
        report.WriteText(out);
    return 0;
}
