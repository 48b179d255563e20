#pragma once

#include "engine/Audio.h"
#include "engine/SoundBank.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>
#include <span>

namespace engine
{
// Sums the playing effects and the music loop into interleaved stereo. Requests come from the
// game's thread and Render from the sound device's, so both take the one lock; neither
// allocates. The pitch changes come from the mixer's own generator, never from Random: what is
// heard can never change how a battle plays.
class AudioMixer
{
public:
    using Samples = SoundBank::Samples;

    static constexpr int channels = 2;
    static constexpr std::size_t voiceCount = 24; // effects heard at once
    static constexpr int instanceLimit = 3;       // voices of one sound at once: a battle of many stays clear
    static constexpr float pitchSpread = 0.05f;   // largest share a play's pitch moves up or down

    explicit AudioMixer(std::uint32_t pitchSeed = 1) : pitch(pitchSeed) {}

    // `pan` runs from -1 (left) to 1 (right). False when refused: the sound plays its limit of
    // times already, or no voice is free.
    bool Play(const Samples& sound, float gain, float pan);
    // Loops until replaced; nullptr stops the music.
    void PlayMusic(const Samples& loop);
    void SetVolumes(const Audio::Volumes& volumes);
    void SetPaused(bool paused);
    // Overwrites `stereo` (left, right, left, ...) with the next frames of the mix.
    void Render(std::span<float> stereo);
    int VoicesPlaying() const;

private:
    struct Voice
    {
        Samples sound;
        double position = 0.0; // in samples, between them while the pitch is changed
        float step = 1.0f;
        float left = 0.0f;
        float right = 0.0f;
    };

    int InstancesOf(const Samples& sound) const;
    Voice* FreeVoice();
    static void Mix(Voice& voice, float gain, bool loops, std::span<float> stereo);
    static float Limit(float sample);

    std::array<Voice, voiceCount> voices;
    Voice music;
    Audio::Volumes volumes;
    bool paused = false;
    std::minstd_rand pitch;
    std::uniform_real_distribution<float> pitchChange{-pitchSpread, pitchSpread};
    mutable std::mutex mutex;
};
}
