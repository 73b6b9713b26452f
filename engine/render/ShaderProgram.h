#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace dw {

/// A linked GLSL ES 3.00 program with cached uniform locations.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with `problem` holding the driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& problem);
    /// Makes this program current.
    void Use() const;
    /// True once built.
    bool Valid() const { return program_ != 0; }

    /// Sets a uniform of the current program (unknown names are ignored).
    void Set(const char* name, const glm::mat4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, float value);
    void Set(const char* name, int value);

private:
    int Location(const char* name);
    uint32_t program_ = 0;
    uint32_t generation_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace dw
