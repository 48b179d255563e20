#include "app/ReplayCommand.h"

#include "app/BattleOptions.h"
#include "app/DataFingerprint.h"
#include "app/DataFolder.h"
#include "app/ReplayFile.h"
#include "app/SimulateCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

namespace
{
bool IsProfile(const std::string& name) { return name == "none" || BattleOptions::ProfileIndex(name) >= 0; }

SimulateCommand::Options MatchOptions(const ReplayFile::Setup& setup, const ReplayCommand::Options& options)
{
    SimulateCommand::Options match;
    match.skirmish.map = setup.map;
    match.skirmish.race0 = setup.race0;
    match.skirmish.race1 = setup.race1;
    match.skirmish.seed = setup.seed;
    match.ai0 = setup.ai0;
    match.ai1 = setup.ai1;
    match.seconds = setup.seconds;
    match.check = setup.checked;
    match.json = options.json;
    match.dataDir = options.dataDir;
    return match;
}

std::string Hex(std::uint64_t value)
{
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}
}

void ReplayCommand::Register(CLI::App& app, int& status)
{
    auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("replay", "Plays a recorded match again headless, checks it and prints the outcome.");
    command->add_option("FILE", options->file, "the replay, e.g. one written by `rotsoil simulate --record FILE`")->required();
    command->add_flag("--json", options->json, "print one JSON line");
    command->add_option("--data", options->dataDir, "data folder")->default_str(DataFolder::Path());
    command->callback([options, &status] {
        if (options->dataDir.empty())
            options->dataDir = DataFolder::Path();
        status = Run(*options, std::cout, std::cerr);
    });
}

std::string ReplayCommand::Refusal(const ReplayFile& replay, const std::string& dataDir)
{
    std::uint64_t fingerprint = 0;
    std::string error;
    if (!DataFingerprint::Of(dataDir, fingerprint, error))
        return error;
    if (fingerprint != replay.dataFingerprint)
        return "it was recorded with other data (fingerprint " + Hex(replay.dataFingerprint) + ", by rotsoil " + replay.program + "); " + dataDir +
               " has fingerprint " + Hex(fingerprint);
    const ReplayFile::Setup& setup = replay.setup;
    const BattleOptions skirmish{.map = setup.map, .race0 = setup.race0, .race1 = setup.race1};
    if (!skirmish.IsKnown() || !IsProfile(setup.ai0) || !IsProfile(setup.ai1) || !(setup.seconds > 0.0))
        return "its setup names a map, race or profile this program does not offer";
    // Headless play has no user side to give them to.
    if (!replay.commands.empty())
        return "it holds the user's commands of a match in the window; watch it there";
    return {};
}

int ReplayCommand::Run(const Options& options, std::ostream& out, std::ostream& err)
{
    ReplayFile replay;
    std::string error;
    if (!replay.Read(options.file, error)) {
        err << "rotsoil replay: " << options.file << ": " << error << '\n';
        return refusedStatus;
    }
    if (const std::string refusal = Refusal(replay, options.dataDir); !refusal.empty()) {
        err << "rotsoil replay: " << options.file << " refused: " << refusal << '\n';
        return refusedStatus;
    }
    return SimulateCommand::Replay(MatchOptions(replay.setup, options), replay, out, err);
}
