/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sets its uniforms by
 * name. Build has to succeed before Use, and Use has to come before Set, since the glUniform calls
 * write to whichever program is in use, not to the one held here. These calls need a current GL
 * context.
 */
#include "platform/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace platform
{
namespace
{
// Returns 0 on failure, which GL never gives a real shader, so the caller tests the handle itself.
GLuint Compile(GLenum kind, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (done)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}

ShaderProgram::~ShaderProgram()
{
    if (program)
        glDeleteProgram(program);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped when the vertex shader failed, so `error` keeps that first message.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!fragment) {
        if (vertex)
            glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only flags attached shaders for deletion and frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return true;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return false;
}

void ShaderProgram::Use() const { glUseProgram(program); }

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location, so
// Set then does nothing.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

void ShaderProgram::Set(const char* name, const glm::mat4& value) const { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec4& value) const { glUniform4fv(Uniform(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec3& value) const { glUniform3fv(Uniform(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec2& value) const { glUniform2fv(Uniform(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, float value) const { glUniform1f(Uniform(name), value); }
void ShaderProgram::Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
}
