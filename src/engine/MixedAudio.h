#pragma once

#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/SoundBank.h"

namespace engine
{
class Camera;

// Audio heard through the main camera: a sound's level falls with its distance on the ground
// from the point the camera looks at, and it is panned by where it stands on the screen. What
// it mixes goes to whoever pulls Render (a sound device, or a test's buffer).
class MixedAudio : public Audio
{
public:
    struct Placement
    {
        float gain = 1.0f;
        float pan = 0.0f; // -1 left .. 1 right
    };

    static constexpr float fullLevelDistance = 8.0f; // around the view's centre everything is heard alike
    static constexpr float silentDistance = 48.0f;   // farther than this nothing is heard
    static constexpr float effectsLevel = 0.5f;      // an effect's share of the mix, leaving room for several at once

    explicit MixedAudio(SoundBank bank, std::uint32_t pitchSeed = 1) : bank(std::move(bank)), mixer(pitchSeed) {}

    void Play(std::string_view sound, std::optional<Vector3> position) override;
    void PlayMusic(std::string_view music) override;
    void SetVolumes(const Volumes& volumes) override { mixer.SetVolumes(volumes); }
    void SetPaused(bool paused) override { mixer.SetPaused(paused); }

    void Render(std::span<float> stereo) { mixer.Render(stereo); }
    const AudioMixer& Mixer() const { return mixer; }

    // Without a camera, or without a position, a sound is heard in the middle at full level.
    static Placement Place(const Camera* camera, std::optional<Vector3> position);

private:
    static Vector3 ViewCentre(const Camera& camera);

    SoundBank bank;
    AudioMixer mixer;
};
}
