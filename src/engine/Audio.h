#pragma once

#include "engine/Vectors.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine
{
// What the game asks of its sound: an effect by name, at a place in the world or heard alike
// everywhere, a music loop by name, three volumes and the pause of everything. The game calls
// it at its events; the platform decides whether anything is heard. Silent unless another is set,
// so headless runs and tests need no sound device.
class Audio
{
public:
    struct Volumes
    {
        float master = 1.0f;  // 0..1, over everything
        float effects = 1.0f; // 0..1, over the effects
        float music = 1.0f;   // 0..1, over the music loop
    };

    virtual ~Audio() = default;

    virtual void Play(std::string_view sound, std::optional<Vector3> position) = 0;
    // Loops until another loop is asked for; an empty name stops the music.
    virtual void PlayMusic(std::string_view music) = 0;
    virtual void SetVolumes(const Volumes& volumes) = 0;
    // A paused audio keeps what is playing where it was and is heard again when resumed.
    virtual void SetPaused(bool paused) = 0;

    static Audio& Shared();
    // Back to the silent one with nullptr.
    static void SetShared(std::unique_ptr<Audio> audio);

private:
    static inline std::unique_ptr<Audio> shared;
};
}
