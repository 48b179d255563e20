/*
 * Advances one named clip on game time and turns its progress into a pose. Play picks the clip's
 * index and rewinds the clock, Update moves the clock until the clip wraps or ends, and Pose reads
 * both. The index outlives the playing flag, so a finished clip keeps its pose.
 */
#include "engine/Animation.h"

#include "engine/Time.h"

#include <cmath>

namespace engine
{
void from_json(const nlohmann::json& data, AnimationClip& clip)
{
    if (!data.is_object() || !data.contains("name") || !data.at("name").is_string())
        throw nlohmann::json::type_error::create(302, "a clip is an object with a \"name\"", &data);
    clip.name = data.at("name").get<std::string>();
    clip.length = data.value("length", 1.0f);
    clip.loop = data.value("loop", false);
    // Written as a negation so that NaN fails too; zero is allowed and makes a clip that ends at
    // its first update.
    if (!(clip.length >= 0.0f))
        throw nlohmann::json::type_error::create(302, "a clip's length is not negative", &data);
}

void Animation::Describe(ClassBuilder<Animation>& c)
{
    c.Name("Animation")
        .Field("clips", &Animation::clips)
        .Field("playOnStart", &Animation::playOnStart)
        .Operation("Play", &Animation::PlayNamed)
        .Operation("Stop", &Animation::Stop);
}

void Animation::Start()
{
    // A clip chosen before the first frame (a unit sent off as it is made) wins.
    if (!playOnStart.empty() && !playing)
        Play(playOnStart);
}

void Animation::Update()
{
    if (!playing)
        return;
    const AnimationClip& playingClip = clips[static_cast<std::size_t>(current)];
    clipTime += Time::deltaTime() * playingClip.speed;
    if (clipTime < playingClip.length)
        return;
    // Keeps the overshoot so that a loop does not drift: at length 1.0, a time of 2.3 goes on from
    // 0.3. Zero length takes the other branch, as fmod by zero gives NaN.
    if (playingClip.loop && playingClip.length > 0.0f)
        clipTime = std::fmod(clipTime, playingClip.length);
    else {
        clipTime = playingClip.length;
        playing = false;
    }
}

bool Animation::Play(const std::string& name)
{
    // A clip that has ended no longer counts as playing, so asking for it again restarts it.
    if (IsPlaying(name))
        return true;
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            // Only the index is kept, so `clips` must not be shortened or reordered while a clip
            // is posed.
            current = static_cast<int>(i);
            clipTime = 0.0f;
            playing = true;
            return true;
        }
    return false;
}

void Animation::Stop()
{
    playing = false;
    current = -1;
    clipTime = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const { return playing && clips[static_cast<std::size_t>(current)].name == name; }

const AnimationClip* Animation::FindClip(std::string_view name) const
{
    for (const AnimationClip& each : clips)
        if (each.name == name)
            return &each;
    return nullptr;
}

float Animation::ClipLength(std::string_view name) const
{
    const AnimationClip* found = FindClip(name);
    return found ? found->length : 0.0f;
}

float Animation::Speed(std::string_view name) const
{
    const AnimationClip* found = FindClip(name);
    return found ? found->speed : 1.0f;
}

void Animation::SetSpeed(std::string_view name, float value)
{
    for (AnimationClip& each : clips)
        if (each.name == name)
            each.speed = value;
}

const std::string& Animation::clip() const
{
    static const std::string none;
    return playing ? clips[static_cast<std::size_t>(current)].name : none;
}

ClipPose Animation::Pose() const
{
    if (current < 0)
        return ClipPose{};
    const AnimationClip& posed = clips[static_cast<std::size_t>(current)];
    // Progress runs from 0 to 1: 0.5 seconds into a clip of length 2 gives 0.25. Zero length
    // counts as finished, which avoids a division by zero.
    return ClipPose::Evaluate(posed.name, posed.length > 0.0f ? clipTime / posed.length : 1.0f);
}
}
