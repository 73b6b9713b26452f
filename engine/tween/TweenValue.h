#pragma once

#include <concepts>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace dw {

/// How a tweenable value type maps onto the four floats a tween stores. Specialised for float,
/// glm::vec2, glm::vec3, glm::vec4 and Color.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int kComponents = 1;
    static glm::vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
    static float FromVec4(const glm::vec4& v) { return v.x; }
};

template <>
struct TweenValue<glm::vec2> {
    static constexpr int kComponents = 2;
    static glm::vec4 ToVec4(const glm::vec2& v) { return {v, 0, 0}; }
    static glm::vec2 FromVec4(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValue<glm::vec3> {
    static constexpr int kComponents = 3;
    static glm::vec4 ToVec4(const glm::vec3& v) { return {v, 0}; }
    static glm::vec3 FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValue<glm::vec4> {
    static constexpr int kComponents = 4;
    static glm::vec4 ToVec4(const glm::vec4& v) { return v; }
    static glm::vec4 FromVec4(const glm::vec4& v) { return v; }
};

template <>
struct TweenValue<Color> {
    static constexpr int kComponents = 4;
    static glm::vec4 ToVec4(const Color& c) { return c.ToVec4(); }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

/// True for the value types a tween can animate.
template <class T>
concept Tweenable = requires(const T& value, const glm::vec4& stored) {
    { TweenValue<T>::ToVec4(value) } -> std::same_as<glm::vec4>;
    { TweenValue<T>::FromVec4(stored) } -> std::convertible_to<T>;
};

}  // namespace dw
