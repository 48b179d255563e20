#pragma once

#include "engine/Audio.h"

namespace engine
{
// The audio of headless runs: every request is heard by nobody.
class SilentAudio : public Audio
{
public:
    void Play(std::string_view, std::optional<Vector3>) override {}
    void PlayMusic(std::string_view) override {}
    void SetVolumes(const Volumes&) override {}
    void SetPaused(bool) override {}
};
}
