#pragma once

#include "engine/SoundRecipe.h"

#include <vector>

namespace engine
{
// Turns a recipe into mono samples in -1..1. The same recipe gives the same samples on every
// run: the noise comes from a generator of its own, seeded per layer.
class SoundSynth
{
public:
    SoundSynth() = delete;

    static std::vector<float> Render(const SoundRecipe& recipe, int sampleRate);

private:
    static void AddLayer(const SoundRecipe::Layer& layer, unsigned seed, int sampleRate, std::vector<float>& out);
    static float Envelope(const SoundRecipe::Layer& layer, float t);
    static float Oscillator(SoundRecipe::Wave wave, float phase, unsigned& noise);
};
}
