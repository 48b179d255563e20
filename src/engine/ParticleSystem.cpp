/*
 * Simulates particles on the processor and emits new ones from the object's current position and
 * axes. Play starts a cycle with the burst; each Update then moves and ages the live particles,
 * removes the expired, and only afterwards emits what the rate owes. New particles therefore stay
 * where they were born until the next Update. Stop ends emission only, so the simulation runs on
 * for those still alive.
 */
#include "engine/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{
void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c)
{
    c.Name("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColour", &ParticleSystem::startColour)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burst", &ParticleSystem::burst)
        .Field("radius", &ParticleSystem::radius)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Awake()
{
    // Systems copied from one template must not all look the same; a count of the systems
    // woken, not their address, so that a replayed match looks as it did.
    static std::uint32_t woken = 0;
    noise ^= ++woken * 2654435761u;
    // The shifts and xors in NextRandom can't leave zero: the generator would return 0 for good.
    if (noise == 0)
        noise = 1;
    particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play()
{
    emitting = true;
    elapsed = 0.0f;
    // A restart drops the fraction still owed but keeps the live particles.
    emitDebt = 0.0f;
    Emit(burst);
}

void ParticleSystem::Stop() { emitting = false; }

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Update()
{
    const float step = Time::deltaTime();
    if (step <= 0.0f)
        return;
    for (Particle& particle : particles) {
        particle.age += step;
        // Velocity changes before position, so this step's move already includes its gravity.
        particle.velocity.y -= gravity * step;
        particle.position += particle.velocity * step;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!emitting)
        return;
    elapsed += step;
    if (elapsed > duration) {
        if (!loop) {
            emitting = false;
            return;
        }
        // The overshoot carries into the next cycle: 1.25 with a duration of 1 goes on from 0.25.
        // The floor keeps fmod from a zero divisor.
        elapsed = std::fmod(elapsed, std::max(duration, 1e-3f));
    }
    // At 20 per second and steps of 0.016, each step owes 0.32: the fourth reaches 1.28, emits one
    // and carries 0.28 over.
    emitDebt += emissionRate * step;
    const int due = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Emit(int count)
{
    const GameObject& object = gameObject();
    const Vector3 origin = object.position();
    const Vector3 up = object.up();
    const Vector3 side = object.right();
    const Vector3 front = object.forward();
    // Particles that don't fit under the limit are dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        const Vector3 scatter(NextRandom() * 2.0f - 1.0f, NextRandom() * 2.0f - 1.0f, NextRandom() * 2.0f - 1.0f);
        const Vector3 heading = up + (side * scatter.x + front * scatter.z) * spread;
        const float length = glm::length(heading);
        const Vector3 direction = length > 1e-6f ? heading / length : up;
        // Speed varies from 0.75 to 1.25 times its setting, lifetime from 0.8 to 1.
        particles.push_back({origin + scatter * radius, direction * startSpeed * (0.75f + 0.5f * NextRandom()), 0.0f,
                             startLifetime * (0.8f + 0.2f * NextRandom()), startSize});
    }
}

float ParticleSystem::NextRandom()
{
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    // The upper 24 bits fit a float exactly, so the largest result, 16777215 / 16777216, stays
    // below 1.
    return static_cast<float>(noise >> 8) / 16777216.0f;
}
}
