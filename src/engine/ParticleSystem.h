#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Colour.h"
#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace engine
{
// A simple emitter for spells, trails and explosions. Particles live in world space (a
// missile's trail stays behind it), fly from a small sphere around the object along its up
// axis with some spread, shrink and fade over their lifetime. Simulated on game time, so a
// paused game freezes them. Visual only: it draws from its own generator and never from the
// game's random numbers.
class ParticleSystem : public Component
{
public:
    struct Particle
    {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
    };

    static void Describe(ClassBuilder<ParticleSystem>& c);

    bool playOnAwake = true;
    bool loop = true;
    float duration = 1.0f;      // seconds of emission per cycle
    float startLifetime = 1.0f; // seconds a particle lives
    float startSpeed = 1.0f;
    float startSize = 0.3f;
    Colour startColour{1.0f, 0.8f, 0.4f, 1.0f};
    float emissionRate = 20.0f; // particles per second while emitting
    int burst = 0;              // particles emitted at once when it starts playing
    float radius = 0.2f;        // of the sphere particles start in
    float spread = 0.5f;        // sideways share of the start velocity
    float gravity = 0.0f;       // downward acceleration
    int maxParticles = 400;

    void Awake() override;
    void Update() override;

    void Play();
    void Stop(); // stops emitting; live particles fade out
    void Clear();
    bool isPlaying() const { return emitting; }
    bool IsAlive() const { return emitting || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

private:
    void Emit(int count);
    float NextRandom(); // in [0, 1)

    std::vector<Particle> particles;
    bool emitting = false;
    float elapsed = 0.0f;  // since the current cycle began
    float emitDebt = 0.0f; // fractional particles owed by the emission rate
    std::uint32_t noise = 0x9e3779b9u;
};
}
