#pragma once

#include <glm/mat4x4.hpp>

#include <string>

namespace platform
{
// A linked vertex and fragment shader pair. Compilation problems are fatal programming
// errors of ours, reported in `error`.
class ShaderProgram
{
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;
    void Set(const char* name, const glm::mat4& value) const;
    void Set(const char* name, const glm::vec4& value) const;
    void Set(const char* name, const glm::vec3& value) const;
    void Set(const char* name, const glm::vec2& value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;

private:
    unsigned program = 0;
};
}
