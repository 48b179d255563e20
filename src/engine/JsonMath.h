#pragma once

#include "engine/Vectors.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

// Vectors in data files are arrays: [x, y], [x, y, z], colours [r, g, b] or [r, g, b, a].
// Rotations are Euler angles in degrees [x, y, z].
namespace nlohmann
{
template <>
struct adl_serializer<glm::vec2>
{
    static void to_json(json& j, const glm::vec2& v) { j = json::array({v.x, v.y}); }
    static void from_json(const json& j, glm::vec2& v) { v = glm::vec2(j.at(0).get<float>(), j.at(1).get<float>()); }
};

template <>
struct adl_serializer<glm::vec3>
{
    static void to_json(json& j, const glm::vec3& v) { j = json::array({v.x, v.y, v.z}); }
    static void from_json(const json& j, glm::vec3& v) { v = glm::vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()); }
};

template <>
struct adl_serializer<glm::vec4>
{
    static void to_json(json& j, const glm::vec4& v) { j = json::array({v.x, v.y, v.z, v.w}); }
    static void from_json(const json& j, glm::vec4& v)
    {
        v = glm::vec4(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.size() > 3 ? j.at(3).get<float>() : 1.0f);
    }
};

template <>
struct adl_serializer<glm::quat>
{
    static void to_json(json& j, const glm::quat& q) { j = glm::degrees(glm::eulerAngles(q)); }
    static void from_json(const json& j, glm::quat& q) { q = glm::quat(glm::radians(j.get<glm::vec3>())); }
};
}
