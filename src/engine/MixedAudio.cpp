/*
 * Turns a sound's place in the world into a gain and a pan, worked out once per Play call from the
 * main camera, and passes them to the mixer with the sound the bank finds.
 */
#include "engine/MixedAudio.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace engine
{
void MixedAudio::Play(std::string_view sound, std::optional<Vector3> position)
{
    const Placement placement = Place(Camera::main(), position);
    mixer.Play(bank.Find(sound), effectsLevel * placement.gain, placement.pan);
}

void MixedAudio::PlayMusic(std::string_view music) { mixer.PlayMusic(bank.Find(music)); }

MixedAudio::Placement MixedAudio::Place(const Camera* camera, std::optional<Vector3> position)
{
    if (!camera || !position)
        return {};
    const Vector3 centre = ViewCentre(*camera);
    const float distance = glm::length(Vector2(position->x - centre.x, position->z - centre.z));
    // Halfway between the two distances, at 28, this gives 1 - 20/40 = 0.5, and squaring it below
    // leaves a gain of 0.25.
    const float near = std::clamp(1.0f - (distance - fullLevelDistance) / (silentDistance - fullLevelDistance), 0.0f, 1.0f);
    const Vector3 viewport = camera->WorldToViewportPoint(*position);
    const float pan = viewport.z > 0.0f ? std::clamp(2.0f * viewport.x - 1.0f, -1.0f, 1.0f) : 0.0f;
    return {near * near, pan};
}

// Where the camera's line of sight meets the ground; the camera's own ground point when it
// looks level or up.
Vector3 MixedAudio::ViewCentre(const Camera& camera)
{
    const Vector3 eye = camera.gameObject().position();
    const Vector3 forward = camera.gameObject().forward();
    if (forward.y > -1e-3f)
        return Vector3(eye.x, 0.0f, eye.z);
    // With the eye at height 10 and forward.y at -0.5, the ground lies 20 along the ray.
    return eye + forward * (-eye.y / forward.y);
}
}
