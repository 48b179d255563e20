#pragma once

#include "engine/Vectors.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace engine
{
// Limbs that clip poses move. A part without a joint moves only with the whole model.
enum class Joint
{
    None,
    Head,
    ArmLeft,
    ArmRight,
    LegLeft,
    LegRight,
};

// The pose of a model at a moment of a clip. Clips are known by name ("walk" swings legs
// and arms and bobs, "attack" winds up and lunges, "death" tips over backwards, "spell"
// raises the arms, "spell1" raises them with a hop, "action" turns the model, "stand"
// breathes); other names leave the model at rest. Poses are procedural, so a template needs
// only the clip's name and length.
struct ClipPose
{
    static constexpr int jointCount = 6;

    Vector3 rootOffset{0.0f};                        // model space
    Quaternion rootRotation{1.0f, 0.0f, 0.0f, 0.0f}; // about the model's origin (its feet)
    // Per joint: radians about the model's x axis; positive swings the limb's far end forward
    // (+z). Limbs turn about the top of their part.
    std::array<float, jointCount> swing{};

    float Swing(Joint joint) const { return swing[static_cast<std::size_t>(joint)]; }

    // `phase` is the clip's time over its length: 0 at the start, 1 at the end.
    static ClipPose Evaluate(std::string_view clip, float phase);
    static Joint ReadJoint(const nlohmann::json& value);
};
}
