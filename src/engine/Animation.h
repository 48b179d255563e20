#pragma once

#include "engine/ClassBuilder.h"
#include "engine/ClipPose.h"
#include "engine/Component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// A clip of a template: {"name": "attack", "length": 1.0, "loop": false}. Lengths matter to
// the rules (an attack's recovery, when a corpse appears), so they are data.
struct AnimationClip
{
    std::string name;
    float length = 1.0f; // seconds at speed 1
    bool loop = false;
    float speed = 1.0f; // playback speed, set at run time (slows, attack speed)
};

void from_json(const nlohmann::json& data, AnimationClip& clip);

// Plays clips by name on game time. One clip plays at a time; a clip that does not loop
// stops at its end, and its last pose holds until another clip plays or Stop is called
// (so the dead stay down).
class Animation : public Component
{
public:
    static void Describe(ClassBuilder<Animation>& c);

    std::vector<AnimationClip> clips;
    std::string playOnStart; // clip started when the object enters the scene, or none

    void Start() override;
    void Update() override;

    // Starts the clip from its beginning; a clip already playing goes on undisturbed.
    // False for a name with no clip.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing; }

    float ClipLength(std::string_view name) const; // 0 for a name with no clip
    float Speed(std::string_view name) const;      // 1 for a name with no clip
    void SetSpeed(std::string_view name, float value);

    const std::string& clip() const; // the playing clip's name, or empty
    float time() const { return clipTime; }

    // What the renderer draws: the clip playing, or the end of the last one that finished.
    ClipPose Pose() const;

private:
    void PlayNamed(std::string name) { Play(name); }
    const AnimationClip* FindClip(std::string_view name) const;

    int current = -1; // index in `clips` of the clip posed
    float clipTime = 0.0f;
    bool playing = false;
};
}
