/*
 * Compiles a vertex and a fragment shader, links them into one GL program and writes its uniforms
 * by name. Build has to succeed first, then Use makes the program current, and only then does Set
 * reach it, since the glUniform calls write to whichever program is current. Set finds its target
 * through Location, which asks the driver once per name and then answers from locations_.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlContext.h"

namespace dw {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& problem) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        problem = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // A program name has meaning only in the context that made it; in a later one the same number
    // could belong to another object.
    if (GlContext::Owns(generation_))
        glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& problem) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, problem);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, problem);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders still attached are just flagged here, and GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        problem = std::string("link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    // The members change only after a good link, so a failed Build leaves them as they were.
    program_ = program;
    generation_ = GlContext::Generation();
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    // A name the program lacks gives -1, which is cached like the rest; glUniform calls ignore
    // location -1.
    if (it == locations_.end())
        it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void ShaderProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}

}  // namespace dw
