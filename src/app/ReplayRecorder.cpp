/*
 * Starts a recorder along with a battle in the window, feeds it before each frame and hands the
 * finished replay to ReplayFolder when the component is destroyed. Commands arrive through the
 * shared PlayerCommand::recorder hook, which is set in Attach and cleared in OnDestroy.
 */
#include "app/ReplayRecorder.h"

#include "app/BattleOptions.h"
#include "app/DataFingerprint.h"
#include "app/ReplayFolder.h"
#include "app/UserMatch.h"
#include "control/PlayerCommand.h"
#include "core/Initializer.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"

#include <chrono>
#include <iostream>

namespace
{
// A day of game time: a window match stops only when the user leaves it.
constexpr double longestMatch = 24.0 * 60.0 * 60.0;
}

void ReplayRecorder::Attach(Initializer& initializer, const std::string& dataDir)
{
    const std::uint32_t seed = UserMatch::NewSeed();
    engine::Random::Seed(seed);
    ReplayRecorder& recorder = initializer.gameObject().AddComponent<ReplayRecorder>();
    const BattleOptions skirmish = BattleOptions::Current(seed);
    // The user's side name takes the place of side 0's profile; SimulateCommand looks for it there
    // to play the user's commands back.
    recorder.replay.setup = {skirmish.map, skirmish.race0, skirmish.race1, std::string(UserMatch::side), skirmish.ai, seed, longestMatch, false};
    std::string error;
    // A failure here is only reported; the match still runs and is still recorded.
    if (!DataFingerprint::Of(dataDir, recorder.replay.dataFingerprint, error))
        std::cerr << "rotsoil: this match's replay will not play: " << error << '\n';
    recorder.began = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    current = recorder;
    // The hook holds a reference to this recorder's log, so it must be cleared before the recorder
    // goes.
    PlayerCommand::recorder = [&log = recorder.log](std::string text) { log.Command(std::move(text)); };
}

void ReplayRecorder::NextFrame(float frameTime)
{
    // Sampling comes before the frame is noted, so the checksum belongs to the frames already run.
    // Without a scene the time is still noted.
    if (const engine::Scene* battle = scene())
        log.Sample(*battle);
    log.NextFrame(frameTime);
}

// A replay that cannot be kept costs the match nothing: one line, and the game goes on.
void ReplayRecorder::OnDestroy()
{
    // A copy, or a recorder replaced by a later one, must neither clear the hook nor write a
    // replay.
    if (current.Get() != this)
        return;
    current.Reset();
    PlayerCommand::recorder = nullptr;
    const std::filesystem::path folder = ReplayFolder::Path();
    std::string error;
    if (folder.empty())
        std::cerr << "rotsoil: the match's replay is not kept: neither XDG_DATA_HOME nor HOME is set\n";
    else if (replay.FrameCount() > 0 && !ReplayFolder::Keep(folder, replay, began, error))
        std::cerr << "rotsoil: the match's replay is not kept: " << error << '\n';
}
