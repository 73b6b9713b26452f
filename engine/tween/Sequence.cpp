/*
 * Builds a timeline by passing each addition to the current TweenSystem, which holds the
 * sequence's data; the handle itself stores none of it. Each building method returns a copy of the
 * handle so that calls can be chained, and without a running system it changes nothing.
 */
#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace dw {

Sequence Sequence::Append(const TweenHandle& tween) const {
    // The position -1 stands for the end of the timeline; Insert never passes a negative position,
    // so the two cannot be confused.
    if (TweenSystem* system = TweenSystem::Current())
        system->AddToSequence(*this, tween, -1.0, false);
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    if (TweenSystem* system = TweenSystem::Current())
        system->AddToSequence(*this, tween, 0.0, true);
    return *this;
}

Sequence Sequence::Insert(float seconds, const TweenHandle& tween) const {
    // Written as a negated comparison so that NaN is caught along with negative values.
    if (!(seconds >= 0.0f)) {
        Debug::LogError("Tween: a sequence position must be zero or more; using 0");
        seconds = 0.0f;
    }
    if (TweenSystem* system = TweenSystem::Current())
        system->AddToSequence(*this, tween, seconds, false);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (!(seconds >= 0.0f)) {
        Debug::LogError("Tween: a sequence interval must be zero or more; ignored");
        return *this;
    }
    if (TweenSystem* system = TweenSystem::Current())
        system->AppendInterval(*this, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    TweenSystem* system = TweenSystem::Current();
    // Checked before Create, so that no timer is made for a sequence that cannot take it.
    if (!system || !IsActive())
        return *this;
    // The callback is a timer of zero length, so it adds no time of its own.
    TweenHandle call = system->Create(TweenKind::Timer, 0.0f, nullptr);
    system->Resolve(call)->onComplete = std::move(callback);
    system->AddToSequence(*this, call, -1.0, false);
    return *this;
}

float Sequence::Duration() const {
    TweenSystem* system = TweenSystem::Current();
    const TweenData* t = system ? system->Resolve(*this) : nullptr;
    return t ? t->duration : 0.0f;
}

}  // namespace dw
