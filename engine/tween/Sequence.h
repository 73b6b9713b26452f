#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace dw {

/// A handle to a sequence: tweens, pauses and callbacks on one timeline, played as one tween.
/// Build it in the frame it is made (it starts playing on the next frame); configure each tween
/// before adding it. The sequence then owns its tweens: they follow its pause, kill and loops.
/// Loops of a sequence always restart.
class Sequence : public TweenHandle {
public:
    /// A null sequence handle.
    Sequence() = default;
    /// Engine-internal: wraps the handle of a sequence tween.
    explicit Sequence(const TweenHandle& handle) : TweenHandle(handle) {}

    /// Adds `tween` after everything already in the sequence.
    Sequence Append(const TweenHandle& tween) const;
    /// Adds `tween` to start together with the tween appended last.
    Sequence Join(const TweenHandle& tween) const;
    /// Adds `tween` at `seconds` from the start of the sequence.
    Sequence Insert(float seconds, const TweenHandle& tween) const;
    /// Adds a pause of `seconds` at the end.
    Sequence AppendInterval(float seconds) const;
    /// Adds a callback at the end; it runs when the sequence reaches that point.
    Sequence AppendCallback(std::function<void()> callback) const;
    /// Seconds of one cycle of the sequence.
    float Duration() const;
};

}  // namespace dw
