/*
 * Builds small recipes of layers, renders them at 44100 samples a second and judges the result by
 * its samples: the same on a second run, within full scale, as long as the layers last and silent
 * before a layer begins. Pitch is measured by counting sign changes over a stretch of samples, so
 * the tests do not depend on exact sample values.
 */
#include "engine/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::SoundRecipe;
using engine::SoundSynth;

namespace
{
constexpr int rate = 44100;

// Compares neighbouring samples inside [from, to), beginning at from + 1 so that the first pair
// does not reach back before the range. Zero counts with the positive side, so a silent stretch
// adds no crossings.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    return crossings;
}

SoundRecipe::Layer Layer(SoundRecipe::Wave wave, float frequency, float frequencyEnd, float start, float length)
{
    SoundRecipe::Layer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.frequencyEnd = frequencyEnd;
    layer.start = start;
    layer.length = length;
    layer.decay = 0.0f;
    return layer;
}
}

TEST(SoundSynthTest, TheSameRecipeGivesTheSameSamplesWithinFullScale)
{
    SoundRecipe recipe;
    recipe.layers = {Layer(SoundRecipe::Wave::Noise, 440.0f, 0.0f, 0.0f, 0.3f), Layer(SoundRecipe::Wave::Saw, 110.0f, 220.0f, 0.1f, 0.4f),
                     Layer(SoundRecipe::Wave::Square, 300.0f, 0.0f, 0.2f, 0.1f)};
    for (SoundRecipe::Layer& layer : recipe.layers)
        layer.gain = 0.9f; // together far above full scale
    const std::vector<float> first = SoundSynth::Render(recipe, rate);
    EXPECT_EQ(first, SoundSynth::Render(recipe, rate));
    // The layers end at 0.3, 0.5 and 0.3 s; the latest end sets the length: 0.5 * 44100 = 22050
    // samples.
    EXPECT_EQ(first.size(), static_cast<std::size_t>(std::ceil(0.5f * rate)));
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](float s) { return s >= -1.0f && s <= 1.0f; }));
    // Without this, a renderer that returned silence would pass the checks above.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](float s) { return std::abs(s) > 0.5f; }));
}

// A tone crosses zero twice per period. A glide from 200 to 800 Hz over 2 s climbs evenly in
// octaves (200 Hz times 2^t): about 86 crossings in its first 0.2 s, 299 in its last.
TEST(SoundSynthTest, LayersSoundAtTheirPitchAndTimeAndGlide)
{
    SoundRecipe recipe;
    recipe.layers = {Layer(SoundRecipe::Wave::Sine, 500.0f, 0.0f, 0.5f, 1.0f)};
    const std::vector<float> tone = SoundSynth::Render(recipe, rate);
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(1.5f * rate));
    EXPECT_TRUE(std::all_of(tone.begin(), tone.begin() + rate / 2, [](float s) { return s == 0.0f; })) << "silent before its start";
    // Half a second of 500 Hz is 250 periods, hence 500 crossings.
    EXPECT_NEAR(ZeroCrossings(tone, rate / 2, rate), 500, 3);

    recipe.layers = {Layer(SoundRecipe::Wave::Triangle, 200.0f, 800.0f, 0.0f, 2.0f)};
    const std::vector<float> glide = SoundSynth::Render(recipe, rate);
    const int early = ZeroCrossings(glide, 0, rate / 5);
    const int late = ZeroCrossings(glide, 2 * rate - rate / 5, 2 * rate);
    EXPECT_NEAR(early, 86, 6);
    EXPECT_NEAR(late, 299, 6);
}
