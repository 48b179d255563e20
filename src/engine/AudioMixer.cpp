/*
 * Keeps a fixed set of effect voices and one music voice, and adds them up on demand. Play fills a
 * free voice, Render moves each sounding voice forward through Mix, and Mix empties an effect's
 * voice at its end so that Play can use it again. The sum is limited last, once all voices are in.
 * Public methods take the lock; the private helpers expect it to be held already.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
constexpr float knee = 0.7f; // below it the mix passes untouched; above, it bends towards 1 and never past
}

// Pan becomes an angle from 0 to a quarter turn: pan 0 gives cos and sin of 45 degrees, about
// 0.707 on each side, and pan -1 gives 1 left and 0 right. The step lies between 0.95 and 1.05, so
// a higher pitch also ends sooner.
bool AudioMixer::Play(const Samples& sound, float gain, float pan)
{
    if (!sound || sound->empty() || gain <= 0.0f)
        return false;
    const std::lock_guard lock(mutex);
    Voice* voice = InstancesOf(sound) < instanceLimit ? FreeVoice() : nullptr;
    if (!voice)
        return false;
    // Constant power: a sound panned across the screen keeps its loudness.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    *voice = Voice{sound, 0.0, 1.0f + pitchChange(pitch), gain * std::cos(angle), gain * std::sin(angle)};
    return true;
}

void AudioMixer::PlayMusic(const Samples& loop)
{
    const std::lock_guard lock(mutex);
    // Asking for the loop that already plays must not restart it.
    if (music.sound == loop)
        return;
    // The same share per side as an effect at pan 0.
    const float centre = std::sqrt(0.5f);
    music = loop && !loop->empty() ? Voice{loop, 0.0, 1.0f, centre, centre} : Voice{};
}

void AudioMixer::SetVolumes(const Audio::Volumes& newVolumes)
{
    const std::lock_guard lock(mutex);
    volumes = newVolumes;
}

void AudioMixer::SetPaused(bool value)
{
    const std::lock_guard lock(mutex);
    paused = value;
}

void AudioMixer::Render(std::span<float> stereo)
{
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    const std::lock_guard lock(mutex);
    // Leaving before any voice moves is what lets sounds resume where they stopped; the buffer is
    // already silent.
    if (paused)
        return;
    for (Voice& voice : voices)
        if (voice.sound)
            Mix(voice, volumes.master * volumes.effects, false, stereo);
    if (music.sound)
        Mix(music, volumes.master * volumes.music, true, stereo);
    for (float& sample : stereo)
        sample = Limit(sample);
}

int AudioMixer::VoicesPlaying() const
{
    const std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& voice) { return voice.sound != nullptr; }));
}

int AudioMixer::InstancesOf(const Samples& sound) const
{
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const Voice& voice) { return voice.sound == sound; }));
}

AudioMixer::Voice* AudioMixer::FreeVoice()
{
    const auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& voice) { return !voice.sound; });
    return free == voices.end() ? nullptr : &*free;
}

// Linear interpolation between samples serves the small pitch changes; a loop wraps to its start.
void AudioMixer::Mix(Voice& voice, float gain, bool loops, std::span<float> stereo)
{
    const std::vector<float>& samples = *voice.sound;
    // The last sample is the end because interpolation reads index + 1, which must stay inside the
    // data.
    const double end = static_cast<double>(samples.size() - 1);
    for (std::size_t frame = 0; frame + 1 < stereo.size(); frame += channels) {
        if (voice.position >= end) {
            if (!loops) {
                voice = Voice{};
                return;
            }
            // Subtracting the end instead of setting zero carries the fraction over, so the loop
            // keeps its timing.
            voice.position -= end;
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const float between = static_cast<float>(voice.position - static_cast<double>(index));
        // At position 2.25 this is 75% of sample 2 plus 25% of sample 3.
        const float sample = gain * (samples[index] + between * (samples[index + 1] - samples[index]));
        stereo[frame] += sample * voice.left;
        stereo[frame + 1] += sample * voice.right;
        voice.position += voice.step;
    }
}

float AudioMixer::Limit(float sample)
{
    const float size = std::abs(sample);
    if (size <= knee)
        return sample;
    // The curve meets the straight part with the same slope, so there is no audible corner: an
    // input of 1.0 becomes 0.7 + 0.3 * tanh(1), about 0.93, and the sign is kept.
    return std::copysign(knee + (1.0f - knee) * std::tanh((size - knee) / (1.0f - knee)), sample);
}
}
