/*
 * Gives callers control of a tween while holding only a slot number and a generation. Settings and
 * simple queries look the TweenData up through the current TweenSystem on each call and touch its
 * fields directly, while pausing, resuming, killing and completing go to the system, which does
 * its own lookup. With no system or an outdated handle, a setting changes nothing and still
 * returns the handle, so a chain runs on.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace dw {

namespace {

// The pointer is for use within the current call only, since the system resets and reuses slots.
// Null stands both for an inactive handle and for no system at all.
TweenData* Find(const TweenHandle& handle) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Resolve(handle) : nullptr;
}

}  // namespace

bool TweenHandle::IsActive() const {
    return Find(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsPlaying(*this);
}

float TweenHandle::Elapsed() const {
    const TweenData* t = Find(*this);
    // The stored time includes the delay: with a delay of 0.5, an elapsed 1.7 reads as 1.2, and
    // 0.3 reads as 0 rather than -0.2.
    return t ? static_cast<float>(std::max(0.0, t->elapsed - t->delay)) : 0.0f;
}

void TweenHandle::Pause() const {
    if (TweenSystem* system = TweenSystem::Current())
        system->Pause(*this);
}

void TweenHandle::Play() const {
    if (TweenSystem* system = TweenSystem::Current())
        system->Play(*this);
}

void TweenHandle::Kill() const {
    if (TweenSystem* system = TweenSystem::Current())
        system->Kill(*this);
}

void TweenHandle::Complete() const {
    if (TweenSystem* system = TweenSystem::Current())
        system->Complete(*this);
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenData* t = Find(*this)) {
        // Negating the comparison also catches NaN, for which >= is false.
        if (!(seconds >= 0.0f)) {
            Debug::LogError("Tween: the delay must be zero or more; using 0");
            seconds = 0.0f;
        }
        t->delay = seconds;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenData* t = Find(*this)) {
        if (!Easing::IsValid(ease)) {
            Debug::LogError("Tween: unknown ease " + std::to_string(static_cast<int>(ease)) +
                            "; using Linear");
            ease = Ease::Linear;
        }
        t->ease = ease;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenData* t = Find(*this)) {
        if (type != LoopType::Restart && type != LoopType::Yoyo && type != LoopType::Incremental) {
            Debug::LogError("Tween: unknown loop type; using Restart");
            type = LoopType::Restart;
        }
        // StepTo plays a sequence's children forward and resets them between cycles, which fits
        // Restart only.
        if (t->kind == TweenKind::Sequence && type != LoopType::Restart) {
            Debug::LogWarning("Tween: a sequence's loops always restart");
            type = LoopType::Restart;
        }
        // The parent's timeline entry holds a span worked out from the loop count when the tween
        // was added, so a later change would leave that span stale.
        if (t->parent != TweenData::kNoParent) {
            Debug::LogWarning("Tween: loops of a tween already in a sequence are fixed");
            return *this;
        }
        // Every negative count becomes kEndlessLoops, so -5 is stored as -1.
        t->loops = loops < 0 ? kEndlessLoops : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (TweenData* t = Find(*this)) {
        // Startup has by then already worked the flag into the end value.
        if (t->started)
            Debug::LogWarning("Tween: SetRelative after the tween has started has no effect");
        else
            t->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) const {
    if (TweenData* t = Find(*this))
        t->target = target;
    return *this;
}

TweenHandle TweenHandle::SetUpdateCallback(std::function<void(float)> callback) const {
    if (TweenData* t = Find(*this))
        t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenData* t = Find(*this))
        t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetOrientToPath(bool orient) const {
    if (TweenData* t = Find(*this))
        t->orientToPath = orient;
    return *this;
}

TweenHandle TweenHandle::SetPathOrientation(PathOrientation orientation) const {
    if (TweenData* t = Find(*this))
        t->pathOrientation = orientation;
    return *this;
}

bool TweenHandle::IsOrientingToPath() const {
    const TweenData* t = Find(*this);
    return t && t->orientToPath;
}

}  // namespace dw
