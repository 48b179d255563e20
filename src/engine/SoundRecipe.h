#pragma once

#include <string>
#include <vector>

namespace engine
{
// How one sound is made: layers of simple waves or noise, each with its own place in time,
// pitch glide, envelope and filter, summed by SoundSynth.
class SoundRecipe
{
public:
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Layer
    {
        Wave wave = Wave::Sine;
        float frequency = 440.0f;    // Hz at the layer's start
        float frequencyEnd = 0.0f;   // Hz at its end, gliding there; 0 keeps `frequency`
        float start = 0.0f;          // seconds from the sound's start
        float length = 0.1f;         // seconds
        float attack = 0.005f;       // seconds of rise
        float decay = 1.0f;          // how fast it dies after the rise: 0 holds, 1 linear, 2+ percussive
        float gain = 0.5f;           // peak level, 0..1
        float lowpass = 0.0f;        // Hz of a one-pole low-pass over the layer; 0 leaves it open
        float vibrato = 0.0f;        // Hz of a slight pitch wobble; 0 for none
    };

    std::vector<Layer> layers;

    float Length() const; // seconds until the last layer ends
    static bool WaveFromName(const std::string& name, Wave& wave);
};
}
