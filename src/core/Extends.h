#pragma once

#include "engine/Vectors.h"

#include <cstdint>
#include <string>

// Conversions between ground positions and 2D points, layer tests and small arithmetic.
class Extends
{
public:
    Extends() = delete;

    static Vector2 ToVector2(Vector3 v);
    static Vector3 ToVector3(Vector2 v);
    static Vector3 RemoveY(Vector3 v);
    // At most `step` from `from` towards `to`, never past it.
    static Vector3 MoveTowards(Vector3 from, Vector3 to, float step);
    static int ToInt(bool value);
    static bool Contains(std::uint32_t mask, int layer);
    static float Abs(float value);
    static int Abs(int value);
    // Applies a fractional reduction `value` to a multiplier; ReturnDisable undoes it.
    // A reduction is held below `reductionMost`: a factor of 0 or less could never be divided
    // out again, and both halves limit it alike so the undo stays exact.
    static constexpr float reductionMost = 0.99f;
    static float ReturnEnable(float multiplier, float value);
    static float ReturnDisable(float multiplier, float value);
    // Ability names become handler names this way.
    static std::string RemoveSpace(const std::string& value);
};
