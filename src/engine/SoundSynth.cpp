/*
 * Renders a recipe by adding its layers into one buffer as long as the recipe. AddLayer passes
 * each oscillator sample through a low-pass filter, scales it by gain and envelope, and sums it
 * in. Phase, filter and noise state belong to one AddLayer call, so layers do not disturb each
 * other.
 */
#include "engine/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float releaseTime = 0.01f; // every layer fades out over its last moment: no click at its end
constexpr float vibratoDepth = 0.006f;

float NextNoise(unsigned& state)
{
    // A xorshift step: a state of zero would stay zero. The division maps the 32-bit range onto
    // about -1..1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}
}

std::vector<float> SoundSynth::Render(const SoundRecipe& recipe, int sampleRate)
{
    std::vector<float> out(static_cast<std::size_t>(std::ceil(recipe.Length() * static_cast<float>(sampleRate))), 0.0f);
    unsigned seed = 0x9E3779B9u;
    for (const SoundRecipe::Layer& layer : recipe.layers)
        AddLayer(layer, seed += 0x6D2B79F5u, sampleRate, out);
    // Clipping waits for the full sum: 0.8 + 0.5 - 0.4 gives 0.9, while clipping after each layer
    // would give 0.6.
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return out;
}

void SoundSynth::AddLayer(const SoundRecipe::Layer& layer, unsigned seed, int sampleRate, std::vector<float>& out)
{
    const float dt = 1.0f / static_cast<float>(sampleRate);
    const auto first = static_cast<std::size_t>(layer.start * static_cast<float>(sampleRate));
    const auto count = static_cast<std::size_t>(layer.length * static_cast<float>(sampleRate));
    const float endFrequency = layer.frequencyEnd > 0.0f ? layer.frequencyEnd : layer.frequency;
    // The logarithm makes the glide even in pitch: from 200 to 800 Hz it passes 400 Hz halfway.
    // The 1 Hz floors keep it finite.
    const float glide = std::log(std::max(endFrequency, 1.0f) / std::max(layer.frequency, 1.0f));
    // A factor of 1 makes the filter follow its input exactly, which is how an open layer passes
    // unchanged.
    const float smoothing = layer.lowpass > 0.0f ? 1.0f - std::exp(-twoPi * layer.lowpass * dt) : 1.0f;
    float phase = 0.0f;
    float filtered = 0.0f;
    unsigned noise = seed;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        const float progress = t / layer.length;
        const float wobble = 1.0f + vibratoDepth * std::sin(twoPi * layer.vibrato * t);
        phase += layer.frequency * std::exp(glide * progress) * wobble * dt;
        // Oscillator's shapes expect a phase within one cycle, 0 to 1.
        phase -= std::floor(phase);
        filtered += smoothing * (Oscillator(layer.wave, phase, noise) - filtered);
        out[first + i] += layer.gain * Envelope(layer, t) * filtered;
    }
}

float SoundSynth::Envelope(const SoundRecipe::Layer& layer, float t)
{
    const float rise = layer.attack > 0.0f ? std::min(t / layer.attack, 1.0f) : 1.0f;
    // The floor avoids dividing by zero when the attack fills the whole layer.
    const float body = std::max(layer.length - layer.attack, 1e-4f);
    // Halfway through the body, a decay of 1 gives 0.5 and a decay of 2 gives 0.25.
    const float fall = layer.decay > 0.0f ? std::pow(std::clamp(1.0f - (t - layer.attack) / body, 0.0f, 1.0f), layer.decay) : 1.0f;
    const float release = std::clamp((layer.length - t) / releaseTime, 0.0f, 1.0f);
    return rise * (t < layer.attack ? 1.0f : fall) * release;
}

float SoundSynth::Oscillator(SoundRecipe::Wave wave, float phase, unsigned& noise)
{
    switch (wave) {
    case SoundRecipe::Wave::Sine:
        return std::sin(twoPi * phase);
    case SoundRecipe::Wave::Triangle:
        // Starts at 1, reaches -1 at phase 0.5 and climbs back.
        return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case SoundRecipe::Wave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case SoundRecipe::Wave::Saw:
        return 2.0f * phase - 1.0f;
    case SoundRecipe::Wave::Noise:
        return NextNoise(noise);
    }
    return 0.0f;
}
}
