#pragma once

#include "app/MatchLog.h"
#include "app/ReplayFile.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"

#include <ctime>

class Initializer;

// Records the battle the user plays in the window: its setup, the frames as the window ran
// them, the user's commands and the battle's checksums; the replay goes to the replay folder
// when the battle is left (the match over and the menu back, a restart, the window closed).
class ReplayRecorder : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<ReplayRecorder>& c) { c.Name("ReplayRecorder"); }

    ReplayRecorder() = default;
    // A copy records afresh: its log writes into its own replay.
    ReplayRecorder(const ReplayRecorder& other) : engine::Component(other) {}

    // Runs as the bootstrap's setup of a battle in the window: the battle gets a seed of its
    // own, noted with the settings it starts with, and a recorder.
    static void Attach(Initializer& initializer, const std::string& dataDir);
    // The battle being recorded, or null.
    static ReplayRecorder* Current() { return current.Get(); }

    // Between two frames: the battle so far is sampled, and the next frame's time noted.
    void NextFrame(float frameTime);
    void OnDestroy() override;

    ReplayFile replay;

private:
    MatchLog log{replay, MatchLog::Mode::record};
    std::time_t began = 0;
    inline static engine::Ref<ReplayRecorder> current;
};
