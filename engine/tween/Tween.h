#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SplinePath.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenValue.h"

namespace dw {

class Transform;

/// Starts tweens, sequences and delayed calls. Every tween starts playing at once (its first step
/// comes on the next frame), takes its start value when its delay has passed, and returns a weak
/// handle for its settings and control. Durations are seconds of game time; a zero or negative
/// duration is logged and jumps to the end on the first step. Transform tweens target their
/// transform: IsTweening(transform) or IsTweening(gameObject) finds them, and destroying the object
/// stops them silently.
class Tween {
public:
    /// Tweens a value of float, glm::vec2, glm::vec3 or Color from `from` to `to`, handing each step's
    /// value to `onValue`. Has no target unless SetTarget gives one.
    template <class T, class F>
    static TweenHandle Value(const T& from, const T& to, float duration, F&& onValue) {
        static_assert(Tweenable<T>, "Tween::Value takes float, glm::vec2, glm::vec3, glm::vec4 or Color");
        static_assert(std::is_invocable_v<std::decay_t<F>&, T>, "onValue must take the tweened value");
        return StartValue(TweenValue<T>::ToVec4(from), TweenValue<T>::ToVec4(to), TweenValue<T>::kComponents,
                          duration,
                          [fn = std::decay_t<F>(std::forward<F>(onValue))](
                              Object*, const glm::vec4& v) mutable { fn(TweenValue<T>::FromVec4(v)); });
    }

    /// Tweens a property of `subject` to `to`: `getter(subject)` gives its value when the tween starts,
    /// `setter(subject, value)` writes each step. Getter and setter may be member function pointers
    /// (`&RectTransform::anchoredPosition`) or callables taking the subject. The subject is the target.
    template <class C, class Getter, class Setter, class T>
    static TweenHandle To(C& subject, Getter getter, Setter setter, const T& to, float duration) {
        static_assert(std::is_base_of_v<Object, C>, "the subject of Tween::To must be an engine object");
        static_assert(Tweenable<T>, "Tween::To takes float, glm::vec2, glm::vec3, glm::vec4 or Color");
        return StartAccessor(
            subject, TweenValue<T>::ToVec4(to), TweenValue<T>::kComponents, duration,
            [getter](Object* o, glm::vec4& out) {
                out = TweenValue<T>::ToVec4(static_cast<T>(std::invoke(getter, *static_cast<C*>(o))));
            },
            [setter](Object* o, const glm::vec4& v) {
                std::invoke(setter, *static_cast<C*>(o), TweenValue<T>::FromVec4(v));
            });
    }

    /// Moves the world position to `to`.
    static TweenHandle Move(Transform& transform, const glm::vec3& to, float duration);
    /// Moves the local position to `to`.
    static TweenHandle LocalMove(Transform& transform, const glm::vec3& to, float duration);
    /// Scales the local scale to `to`.
    static TweenHandle Scale(Transform& transform, const glm::vec3& to, float duration);
    /// Scales the local scale to `to` on every axis.
    static TweenHandle Scale(Transform& transform, float to, float duration);
    /// Turns the world rotation to the Euler angles `to` (degrees).
    static TweenHandle Rotate(Transform& transform, const glm::vec3& to, float duration,
                              RotateMode mode = RotateMode::Shortest);
    /// Turns the local rotation to the Euler angles `to` (degrees).
    static TweenHandle LocalRotate(Transform& transform, const glm::vec3& to, float duration,
                                   RotateMode mode = RotateMode::Shortest);
    /// Moves along `path` (points in world space or in the parent's space) by arc length; the update
    /// callback receives the eased progress 0..1. SetOrientToPath makes it face the direction of travel.
    static TweenHandle Path(Transform& transform, const SplinePath& path, float duration,
                            PathSpace space = PathSpace::World);

    /// An empty sequence, playing from the next frame; fill it in the frame it is made.
    static Sequence StartSequence();
    /// Calls `callback` once `seconds` of game time have passed (0: on the next frame's tween pass).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    /// True when an active tween targets `target`, or one of its components when it is a game object;
    /// with `onlyPlaying`, paused tweens do not count.
    static bool IsTweening(const Object& target, bool onlyPlaying = false);
    /// Kills every tween that IsTweening would find; returns how many.
    static int KillAll(const Object& target);

private:
    static TweenHandle StartValue(const glm::vec4& from, const glm::vec4& to, int components, float duration,
                                  std::function<void(Object*, const glm::vec4&)> write);
    static TweenHandle StartAccessor(Object& subject, const glm::vec4& to, int components, float duration,
                                     std::function<void(Object*, glm::vec4&)> read,
                                     std::function<void(Object*, const glm::vec4&)> write);
};

}  // namespace dw
