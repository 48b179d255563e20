#include "engine/AudioMixer.h"
#include "engine/Random.h"
#include "engine/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::AudioMixer;
using engine::SoundBank;

namespace
{
AudioMixer::Samples Tone(float frequency, float seconds, float gain, engine::SoundRecipe::Wave wave = engine::SoundRecipe::Wave::Sine)
{
    engine::SoundRecipe recipe;
    engine::SoundRecipe::Layer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.length = seconds;
    layer.attack = 0.001f;
    layer.decay = 0.0f; // held: the level is the gain until the last moment
    layer.gain = gain;
    recipe.layers.push_back(layer);
    return std::make_shared<const std::vector<float>>(engine::SoundSynth::Render(recipe, SoundBank::sampleRate));
}

std::vector<float> Render(AudioMixer& mixer, float seconds)
{
    std::vector<float> stereo(static_cast<std::size_t>(seconds * SoundBank::sampleRate) * AudioMixer::channels);
    mixer.Render(stereo);
    return stereo;
}

struct Levels
{
    float left = 0.0f;  // root mean square
    float right = 0.0f;
    float peak = 0.0f;  // largest magnitude on either side
};

Levels Measure(const std::vector<float>& stereo)
{
    Levels levels;
    double left = 0.0, right = 0.0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        left += stereo[i] * stereo[i];
        right += stereo[i + 1] * stereo[i + 1];
        levels.peak = std::max({levels.peak, std::abs(stereo[i]), std::abs(stereo[i + 1])});
    }
    const double frames = static_cast<double>(stereo.size() / 2);
    levels.left = static_cast<float>(std::sqrt(left / frames));
    levels.right = static_cast<float>(std::sqrt(right / frames));
    return levels;
}
}

// A held sine of gain g has a level of g / sqrt 2; panning shares it between the sides and
// keeps its power.
TEST(AudioMixerTest, PanningSharesASoundBetweenTheSidesAndKeepsItsPower)
{
    struct Case
    {
        float pan;
        float leftShare; // of the power
    };
    const Case cases[] = {{-1.0f, 1.0f}, {-0.5f, 0.853f}, {0.0f, 0.5f}, {0.5f, 0.146f}, {1.0f, 0.0f}};
    const AudioMixer::Samples tone = Tone(440.0f, 0.5f, 0.5f);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.pan);
        AudioMixer mixer;
        ASSERT_TRUE(mixer.Play(tone, 1.0f, each.pan));
        const Levels levels = Measure(Render(mixer, 0.4f));
        const float power = levels.left * levels.left + levels.right * levels.right;
        EXPECT_NEAR(power, 0.125f, 0.005f);
        EXPECT_NEAR(levels.left * levels.left / power, each.leftShare, 0.01f);
        EXPECT_LE(levels.peak, 0.5f + 1e-3f);
    }
}

// The loudest moment of a big battle: far more requests than voices, several loud sounds at
// once. Each sound is heard a few times at most, and the sum bends below full scale.
TEST(AudioMixerTest, ABattleOfManyLoudSoundsStaysWithinTheLimitsAndNeverClips)
{
    AudioMixer mixer;
    std::vector<AudioMixer::Samples> sounds;
    for (int i = 0; i < 12; ++i)
        sounds.push_back(Tone(110.0f * static_cast<float>(i + 1), 1.0f, 0.9f, engine::SoundRecipe::Wave::Square));
    int accepted = 0;
    for (int request = 0; request < 160; ++request)
        accepted += mixer.Play(sounds[static_cast<std::size_t>(request) % sounds.size()], 1.0f, 0.0f) ? 1 : 0;
    EXPECT_EQ(accepted, static_cast<int>(AudioMixer::voiceCount));
    EXPECT_EQ(accepted, mixer.VoicesPlaying());

    AudioMixer one;
    for (int request = 0; request < 10; ++request)
        one.Play(sounds[0], 1.0f, 0.0f);
    EXPECT_EQ(one.VoicesPlaying(), AudioMixer::instanceLimit);

    const Levels levels = Measure(Render(mixer, 0.5f));
    EXPECT_LE(levels.peak, 1.0f);
    EXPECT_GT(levels.left, 0.5f) << "loud, only bent at the top";
}

TEST(AudioMixerTest, PauseSilencesEverythingAndResumeGoesOnWhereItStopped)
{
    AudioMixer mixer;
    mixer.PlayMusic(Tone(220.0f, 2.0f, 0.3f));
    ASSERT_TRUE(mixer.Play(Tone(440.0f, 0.5f, 0.5f), 1.0f, 0.0f));
    Render(mixer, 0.3f);
    mixer.SetPaused(true);
    EXPECT_EQ(Measure(Render(mixer, 1.0f)).peak, 0.0f);
    EXPECT_EQ(mixer.VoicesPlaying(), 1) << "the effect waits, it is not dropped";
    mixer.SetPaused(false);
    EXPECT_GT(Measure(Render(mixer, 0.15f)).peak, 0.3f);
    Render(mixer, 0.1f);
    EXPECT_EQ(mixer.VoicesPlaying(), 0) << "it ended after its half second of playing";
    EXPECT_GT(Measure(Render(mixer, 0.1f)).peak, 0.0f) << "the music loops on";
}

TEST(AudioMixerTest, MasterEffectsAndMusicVolumesScaleTheirOwnPart)
{
    struct Case
    {
        const char* name;
        engine::Audio::Volumes volumes;
        float effectShare; // of the effect's level at full volume
        float musicShare;
    };
    const Case cases[] = {
        {"full", {1.0f, 1.0f, 1.0f}, 1.0f, 1.0f},
        {"effects off", {1.0f, 0.0f, 1.0f}, 0.0f, 1.0f},
        {"music off", {1.0f, 1.0f, 0.0f}, 1.0f, 0.0f},
        {"master at half", {0.5f, 1.0f, 1.0f}, 0.5f, 0.5f},
        {"master off", {0.0f, 1.0f, 1.0f}, 0.0f, 0.0f},
    };
    // The effect plays on the left only, the music in the middle: the right side holds the
    // music alone.
    const AudioMixer::Samples effect = Tone(660.0f, 0.5f, 0.4f);
    const AudioMixer::Samples music = Tone(330.0f, 0.5f, 0.4f);
    AudioMixer alone;
    alone.PlayMusic(music);
    const float musicRight = Measure(Render(alone, 0.4f)).right;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        AudioMixer mixer;
        mixer.SetVolumes(each.volumes);
        mixer.PlayMusic(music);
        mixer.Play(effect, 1.0f, -1.0f);
        const Levels levels = Measure(Render(mixer, 0.4f));
        EXPECT_NEAR(levels.right, each.musicShare * musicRight, 0.01f);
        const float effectLeft = std::sqrt(std::max(0.0f, levels.left * levels.left - levels.right * levels.right));
        EXPECT_NEAR(effectLeft, each.effectShare * 0.4f / std::sqrt(2.0f), 0.02f);
    }
}

// What is heard never touches the game's seeded numbers, and the same mixer seed plays the
// same pitches.
TEST(AudioMixerTest, PitchChangesComeFromTheMixersOwnNumbers)
{
    engine::Random::Seed(11);
    const float first = engine::Random::Value();
    engine::Random::Seed(11);
    const AudioMixer::Samples tone = Tone(440.0f, 0.2f, 0.5f);
    std::vector<std::vector<float>> mixes;
    for (int run = 0; run < 2; ++run) {
        AudioMixer mixer(5);
        for (int i = 0; i < 3; ++i)
            mixer.Play(tone, 1.0f, 0.0f);
        mixes.push_back(Render(mixer, 0.1f));
    }
    EXPECT_EQ(engine::Random::Value(), first);
    EXPECT_EQ(mixes[0], mixes[1]);
    AudioMixer other(6);
    for (int i = 0; i < 3; ++i)
        other.Play(tone, 1.0f, 0.0f);
    EXPECT_NE(Render(other, 0.1f), mixes[0]) << "another seed, other pitches";
}
