/*
 * Vets a recording before any match starts, then hands it to the simulator. Load reads the file
 * and asks Refusal whether the data folder, the setup and the commands suit this program; only
 * then does Run convert the setup with MatchOptions and let SimulateCommand::Replay play it and
 * supply the exit status.
 */
#include "app/ReplayCommand.h"

#include "app/BattleOptions.h"
#include "app/DataFingerprint.h"
#include "app/DataFolder.h"
#include "app/ReplayFile.h"
#include "app/MatchLog.h"
#include "app/SimulateCommand.h"
#include "app/UserMatch.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace
{
// "none" is accepted besides the profiles; ProfileIndex is negative for a name it does not know.
bool IsProfile(const std::string& name) { return name == "none" || BattleOptions::ProfileIndex(name) >= 0; }

// The user plays side 0 against one of the three profiles, which the recording resolved.
bool IsUserMatch(const ReplayFile::Setup& setup)
{
    const int profile = BattleOptions::ProfileIndex(setup.ai1);
    // A checked match does not count as a user match, even with fitting sides.
    return setup.ai0 == UserMatch::side && profile >= 0 && profile < 3 && !setup.checked;
}

// A recording without commands passes, as all_of is true for an empty list.
bool CommandsKnown(const ReplayFile& replay)
{
    return std::all_of(replay.commands.begin(), replay.commands.end(), [](const ReplayFile::Command& command) { return MatchLog::IsKnownCommand(command.text); });
}

std::string Hex(std::uint64_t value)
{
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}
}

// What shapes the match comes from the recording; the output form and the data folder are the
// caller's choice.
SimulateCommand::Options ReplayCommand::MatchOptions(const ReplayFile::Setup& setup, bool json, const std::string& dataDir)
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
    match.json = json;
    match.dataDir = dataDir;
    return match;
}

void ReplayCommand::Register(CLI::App& app, int& status)
{
    // Shared with the callback, because parsing fills the options after this method has returned.
    auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("replay", "Plays a recorded match again headless, checks it and prints the outcome.");
    command->add_option("FILE", options->file, "the replay, e.g. one written by `rotsoil simulate --record FILE`")->required();
    command->add_flag("--json", options->json, "print one JSON line");
    command->add_option("--data", options->dataDir, "data folder")->default_str(DataFolder::Path());
    command->callback([options, &status] {
        // default_str only sets the text shown in the help, so the actual default is filled in
        // here.
        if (options->dataDir.empty())
            options->dataDir = DataFolder::Path();
        status = Run(*options, std::cout, std::cerr);
    });
}

// The fingerprint is compared before the setup, so a recording made with other data is reported as
// such and not as an unknown name.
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
    const bool profiles = IsUserMatch(setup) || (IsProfile(setup.ai0) && IsProfile(setup.ai1));
    // Written as a negated comparison so that a duration that is not a number is refused along
    // with zero and negative ones.
    if (!skirmish.IsKnown() || !profiles || !(setup.seconds > 0.0))
        return "its setup names a map, race or profile this program does not offer";
    if (!CommandsKnown(replay))
        return "it holds a command this program does not know";
    return {};
}

// A file that is read but then refused leaves its content in the replay, so callers must go by the
// result.
bool ReplayCommand::Load(const std::string& command, const std::string& file, const std::string& dataDir, ReplayFile& replay, std::ostream& err)
{
    std::string error;
    if (!replay.Read(file, error)) {
        err << "rotsoil " << command << ": " << file << ": " << error << '\n';
        return false;
    }
    // An empty reason means the replay can be played.
    if (const std::string refusal = Refusal(replay, dataDir); !refusal.empty()) {
        err << "rotsoil " << command << ": " << file << " refused: " << refusal << '\n';
        return false;
    }
    return true;
}

int ReplayCommand::Run(const Options& options, std::ostream& out, std::ostream& err)
{
    ReplayFile replay;
    if (!Load("replay", options.file, options.dataDir, replay, err))
        return refusedStatus;
    return SimulateCommand::Replay(MatchOptions(replay.setup, options.json, options.dataDir), replay, out, err);
}
