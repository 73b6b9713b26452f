/*
 * Starts tweens by creating a record in the current TweenSystem and filling in the fields its kind
 * needs; the stepping happens in the system, not here. The starting functions share one order:
 * find the system, check the input, create the record, then resolve the new handle to complete it.
 * Without a system they log an error and return a null handle. The queries at the end act on
 * tweens that already exist.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace dw {

namespace {

// For starting functions only, since it logs when no system runs; the queries ask
// TweenSystem::Current directly and stay silent.
TweenSystem* System() {
    TweenSystem* system = TweenSystem::Current();
    if (!system)
        Debug::LogError("Tween: no tween system is running; the tween is not started");
    return system;
}

// Zero is allowed but logged (it jumps to the end on the first step); negative and NaN become zero.
float CheckedDuration(float duration) {
    // NaN has to be tested first: it compares false with everything, so both checks below would
    // let it through.
    if (std::isnan(duration)) {
        Debug::LogError("Tween: the duration is NaN; the tween jumps to its end on its first step");
        return 0.0f;
    }
    if (duration < 0.0f) {
        Debug::LogError("Tween: the duration " + std::to_string(duration) +
                        " is negative; the tween jumps to its end on its first step");
        return 0.0f;
    }
    if (duration == 0.0f)
        Debug::LogWarning("Tween: the duration is zero; the tween jumps to its end on its first step");
    return duration;
}

// Only reports and leaves the value as it is. It looks at the components in use, so the padding of
// a smaller type is ignored, and it stops at the first NaN to log one error per value.
void CheckValue(const glm::vec4& value, int components) {
    for (int i = 0; i < components; ++i) {
        if (std::isnan(value[i])) {
            Debug::LogError("Tween: a tween value is NaN; that component keeps the value at its other end");
            return;
        }
    }
}

// Sets only the end value, as the start is not known yet. The transform is passed as the target,
// which is how IsTweening and KillAll can find the tween.
TweenHandle StartTransform(TweenKind kind, Transform& transform, const glm::vec3& to, float duration) {
    TweenSystem* system = System();
    if (!system)
        return {};
    CheckValue(glm::vec4(to, 0.0f), 3);
    TweenHandle handle = system->Create(kind, CheckedDuration(duration), &transform);
    system->Resolve(handle)->to = glm::vec4(to, 0.0f);
    return handle;
}

}  // namespace

// Both ends are known here, so both are checked and stored. There is no target, and the write
// function is the only way the value gets out.
TweenHandle Tween::StartValue(const glm::vec4& from, const glm::vec4& to, int components, float duration,
                              std::function<void(Object*, const glm::vec4&)> write) {
    TweenSystem* system = System();
    if (!system)
        return {};
    CheckValue(from, components);
    CheckValue(to, components);
    TweenHandle handle = system->Create(TweenKind::Value, CheckedDuration(duration), nullptr);
    TweenData* t = system->Resolve(handle);
    t->from = from;
    t->to = to;
    t->write = std::move(write);
    return handle;
}

// Stores a read function instead of a start value, because the start is taken from the subject
// later; that leaves only the end value to check.
TweenHandle Tween::StartAccessor(Object& subject, const glm::vec4& to, int components, float duration,
                                 std::function<void(Object*, glm::vec4&)> read,
                                 std::function<void(Object*, const glm::vec4&)> write) {
    TweenSystem* system = System();
    if (!system)
        return {};
    CheckValue(to, components);
    TweenHandle handle = system->Create(TweenKind::Accessor, CheckedDuration(duration), &subject);
    TweenData* t = system->Resolve(handle);
    t->to = to;
    t->read = std::move(read);
    t->write = std::move(write);
    return handle;
}

TweenHandle Tween::Move(Transform& transform, const glm::vec3& to, float duration) {
    return StartTransform(TweenKind::Move, transform, to, duration);
}

TweenHandle Tween::LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    return StartTransform(TweenKind::LocalMove, transform, to, duration);
}

TweenHandle Tween::Scale(Transform& transform, const glm::vec3& to, float duration) {
    return StartTransform(TweenKind::Scale, transform, to, duration);
}

TweenHandle Tween::Scale(Transform& transform, float to, float duration) {
    // The single number fills all three axes: 2 becomes (2, 2, 2).
    return StartTransform(TweenKind::Scale, transform, glm::vec3(to), duration);
}

TweenHandle Tween::Rotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode) {
    TweenHandle handle = StartTransform(TweenKind::Rotate, transform, to, duration);
    // Without a system StartTransform has already logged and returned a null handle, so t stays
    // null here and the mode is skipped.
    if (TweenData* t = TweenSystem::Current() ? TweenSystem::Current()->Resolve(handle) : nullptr)
        t->rotateMode = mode;
    return handle;
}

TweenHandle Tween::LocalRotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode) {
    TweenHandle handle = StartTransform(TweenKind::LocalRotate, transform, to, duration);
    if (TweenData* t = TweenSystem::Current() ? TweenSystem::Current()->Resolve(handle) : nullptr)
        t->rotateMode = mode;
    return handle;
}

TweenHandle Tween::Path(Transform& transform, const SplinePath& path, float duration, PathSpace space) {
    TweenSystem* system = System();
    if (!system)
        return {};
    // An invalid path is reported but the tween is still created, so the caller gets a handle with
    // the usual duration.
    if (!path.IsValid())
        Debug::LogError("Tween: a path tween on an invalid path holds its object still");
    TweenHandle handle = system->Create(TweenKind::Path, CheckedDuration(duration), &transform);
    TweenData* t = system->Resolve(handle);
    // Copies only the shared pointer, so the tween keeps the path's data alive after the caller's
    // path is gone.
    t->path = path;
    t->pathSpace = space;
    return handle;
}

Sequence Tween::StartSequence() {
    TweenSystem* system = System();
    if (!system)
        return {};
    // Starts with a duration of zero, as there is nothing on the timeline yet.
    return Sequence(system->Create(TweenKind::Sequence, 0.0f, nullptr));
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback) {
    TweenSystem* system = System();
    if (!system)
        return {};
    // CheckedDuration is not used because a delay of zero is normal here and should not log a
    // warning. The negated comparison also catches NaN.
    if (!(seconds >= 0.0f)) {
        Debug::LogError("Tween: a delayed call's delay must be zero or more; it runs on the next frame");
        seconds = 0.0f;
    }
    TweenHandle handle = system->Create(TweenKind::Timer, seconds, nullptr);
    // The delay is the timer's duration and the callback its completion, the same arrangement
    // Sequence::AppendCallback uses with a duration of zero.
    system->Resolve(handle)->onComplete = std::move(callback);
    return handle;
}

bool Tween::IsTweening(const Object& target, bool onlyPlaying) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsTweening(target, onlyPlaying);
}

int Tween::KillAll(const Object& target) {
    TweenSystem* system = TweenSystem::Current();
    // With no system there is nothing to kill, so the count is 0 and no error is logged.
    return system ? system->KillAll(target) : 0;
}

}  // namespace dw
