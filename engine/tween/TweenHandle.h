#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenOptions.h"

namespace dw {

class Object;

/// A weak handle to one running tween (or delayed call, or sequence). It reads as inactive once the
/// tween has completed or been killed; every call on an inactive handle does nothing. The settings
/// return the handle again so they chain: Tween::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete(f).
class TweenHandle {
public:
    /// A null handle (never active).
    TweenHandle() = default;
    /// Engine-internal: a handle to pool slot `slot` in its `generation`.
    TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    /// True while the tween exists: waiting for its delay, playing or paused.
    bool IsActive() const;
    /// True while the tween is active and not paused (a sequence's tweens follow the sequence).
    bool IsPlaying() const;
    /// Seconds of game time played since the delay ended, all loops included; 0 when inactive.
    float Elapsed() const;

    /// Pauses; paused time does not count. Tweens inside a sequence follow the sequence instead.
    void Pause() const;
    /// Resumes a paused tween from where it stood.
    void Play() const;
    /// Stops the tween where it stands; no further callbacks.
    void Kill() const;
    /// Jumps to the end: the final value, the update callback, then the complete callback.
    /// An endless tween has no end and is only killed.
    void Complete() const;

    /// Seconds to wait before the first step takes start values and moves (negative or NaN: 0).
    TweenHandle SetDelay(float seconds) const;
    /// The easing curve (an unknown value is logged and replaced by Linear).
    TweenHandle SetEase(Ease ease) const;
    /// Plays `loops` cycles (kEndlessLoops: without end; 0 counts as 1) in the given way.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Treats the end value as an offset from the start value (rotations: turned in local axes).
    TweenHandle SetRelative(bool relative = true) const;
    /// The object IsTweening and KillAll match this tween with; a destroyed target stops the tween.
    TweenHandle SetTarget(Object* target) const;
    /// Called after every step, with the eased progress 0..1 (a path tween's position along its path).
    /// Takes `void(float)` or `void()`.
    template <class F>
    TweenHandle OnUpdate(F&& callback) const {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_invocable_v<Fn&, float>) {
            return SetUpdateCallback(std::function<void(float)>(std::forward<F>(callback)));
        } else {
            static_assert(std::is_invocable_v<Fn&>, "OnUpdate takes a callable of void(float) or void()");
            return SetUpdateCallback([fn = Fn(std::forward<F>(callback))](float) mutable { fn(); });
        }
    }
    /// Called once when the tween has played to its end, after that step's update callback.
    TweenHandle OnComplete(std::function<void()> callback) const;

    /// Path tweens: face the direction of travel or not; may be switched while the tween runs.
    TweenHandle SetOrientToPath(bool orient) const;
    /// Path tweens: how facing the direction of travel turns the object.
    TweenHandle SetPathOrientation(PathOrientation orientation) const;
    /// Path tweens: whether the object currently faces the direction of travel.
    bool IsOrientingToPath() const;

    /// Engine-internal: the pool slot and its generation.
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    bool operator==(const TweenHandle&) const = default;

protected:
    TweenHandle SetUpdateCallback(std::function<void(float)> callback) const;

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace dw
