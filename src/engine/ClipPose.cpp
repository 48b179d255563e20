/*
 * Computes model poses from a clip name and a phase, with no stored animation data. Evaluate
 * starts from the rest pose, clamps the phase and hands both to the one function for that clip,
 * which writes only the joints and root values it moves. Nothing is kept between calls, so the
 * same name and phase give the same pose.
 */
#include "engine/ClipPose.h"

#include "engine/JsonEnum.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine
{
namespace
{
// The names stand in the order of the Joint enumerators.
constexpr JsonEnum<Joint, 6> jointNames({"none", "head", "armLeft", "armRight", "legLeft", "legRight"});
constexpr float tau = glm::two_pi<float>();
const Vector3 sideAxis(1.0f, 0.0f, 0.0f);
const Vector3 upAxis(0.0f, 1.0f, 0.0f);

// Eases from 0 to 1 as value passes between the limits, with no jump in speed at either end, and
// stays flat outside them. Smooth(0, 0.35, 0.175) has t = 0.5 and gives 0.5. The limits must
// differ, since their difference is the divisor.
float Smooth(float from, float to, float value)
{
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void Set(ClipPose& pose, Joint joint, float angle) { pose.swing[static_cast<std::size_t>(joint)] = angle; }

void Stand(ClipPose& pose, float phase)
{
    const float breath = std::sin(phase * tau);
    pose.rootOffset.y = 0.015f * breath;
    Set(pose, Joint::ArmLeft, 0.05f * breath);
    Set(pose, Joint::ArmRight, 0.05f * breath);
}

void Walk(ClipPose& pose, float phase)
{
    const float stride = std::sin(phase * tau);
    // The body is highest, at 0.06, when the legs pass each other and lowest at full stride, so it
    // bobs twice per cycle.
    pose.rootOffset.y = 0.06f * (1.0f - std::abs(stride));
    Set(pose, Joint::LegLeft, 0.55f * stride);
    Set(pose, Joint::LegRight, -0.55f * stride);
    Set(pose, Joint::ArmLeft, -0.4f * stride);
    Set(pose, Joint::ArmRight, 0.4f * stride);
}

// Raise the weapon, strike down while lunging, recover; at the end the model is at rest.
void Attack(ClipPose& pose, float phase)
{
    const float raise = Smooth(0.0f, 0.35f, phase);
    const float strike = Smooth(0.35f, 0.5f, phase);
    const float recover = Smooth(0.5f, 1.0f, phase);
    // The arm reaches 2.3 radians at phase 0.35, is struck down to 2.3 - 1.7 = 0.6 at 0.5, then
    // eases to 0 at 1.
    Set(pose, Joint::ArmRight, (2.3f * raise - 1.7f * strike) * (1.0f - recover));
    Set(pose, Joint::ArmLeft, 0.3f * raise * (1.0f - recover));
    // The lunge begins before the strike, is full from 0.45 to 0.5 and has gone by 0.9.
    const float lunge = Smooth(0.25f, 0.45f, phase) * (1.0f - Smooth(0.5f, 0.9f, phase));
    pose.rootOffset.z = 0.25f * lunge;
    pose.rootRotation = glm::angleAxis(0.25f * lunge, sideAxis);
}

// Tips over backwards and stays down: the last pose holds after the clip ends.
void Death(ClipPose& pose, float phase)
{
    const float fall = Smooth(0.0f, 0.7f, phase);
    // A negative turn about x carries the model's top towards -z, which is backwards.
    pose.rootRotation = glm::angleAxis(-glm::half_pi<float>() * fall, sideAxis);
    pose.rootOffset.y = -0.05f * fall;
    Set(pose, Joint::ArmLeft, 1.2f * fall);
    Set(pose, Joint::ArmRight, 1.0f * fall);
    Set(pose, Joint::LegLeft, 0.3f * fall);
}

void Spell(ClipPose& pose, float phase, bool hop)
{
    const float raise = Smooth(0.0f, 0.3f, phase) * (1.0f - Smooth(0.85f, 1.0f, phase));
    // Three waves per clip, scaled by raise so that they fade in and out with the arms; the
    // opposite signs below make the arms sway against each other.
    const float wave = 0.15f * std::sin(phase * tau * 3.0f) * raise;
    Set(pose, Joint::ArmLeft, 2.6f * raise + wave);
    Set(pose, Joint::ArmRight, 2.6f * raise - wave);
    Set(pose, Joint::Head, -0.3f * raise);
    if (hop)
        pose.rootOffset.y = 0.2f * std::sin(glm::pi<float>() * phase);
}

void Action(ClipPose& pose, float phase)
{
    pose.rootRotation = glm::angleAxis(phase * tau, upAxis);
    pose.rootOffset.y = 0.1f * std::sin(phase * tau);
}
}

ClipPose ClipPose::Evaluate(std::string_view clip, float phase)
{
    ClipPose pose;
    // A phase past the end holds the clip's last pose, which keeps a dead model lying down.
    phase = std::clamp(phase, 0.0f, 1.0f);
    if (clip == "stand")
        Stand(pose, phase);
    else if (clip == "walk")
        Walk(pose, phase);
    else if (clip == "attack")
        Attack(pose, phase);
    else if (clip == "death")
        Death(pose, phase);
    else if (clip == "spell")
        Spell(pose, phase, false);
    else if (clip == "spell1")
        Spell(pose, phase, true);
    else if (clip == "action")
        Action(pose, phase);
    return pose;
}

Joint ClipPose::ReadJoint(const nlohmann::json& value) { return jointNames.Read(value); }
}
