/*
 * Keeps keys in time order and turns a time into a value. Evaluate brings a time outside the keys
 * back into range with that side's wrap mode, finds the two neighbouring keys and blends their
 * values and slopes. The search is binary, so it relies on sorted keys: the constructor and AddKey
 * keep that order, while keys filled through Reflect may come unsorted and are then sorted in a
 * copy.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace dw {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    SortKeys();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. Linear(0, 1, 2, 5) gives
    // slope 2.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::SortKeys() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // upper_bound places the new key after existing keys of the same time, so duplicates stay in
    // insertion order.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

namespace {

float WrapTime(float t, float start, float end, WrapMode mode) {
    float span = end - start;
    if (span <= 0)
        return start;
    switch (mode) {
        case WrapMode::Clamp:
            return std::clamp(t, start, end);
        case WrapMode::Loop: {
            // fmod keeps the sign of its input, hence the shift below: with keys from 0 to 2, time
            // -1 gives -1, then 1.
            float r = std::fmod(t - start, span);
            if (r < 0)
                r += span;
            return start + r;
        }
        case WrapMode::PingPong: {
            float r = std::fmod(t - start, 2 * span);
            if (r < 0)
                r += 2 * span;
            // The second half of the doubled span runs backwards: with keys from 0 to 2, time 3
            // gives r = 3 and 4 - 3 = 1.
            return start + (r <= span ? r : 2 * span - r);
        }
    }
    return t;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (!std::is_sorted(keys_.begin(), keys_.end(),
                        [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; })) {
        AnimationCurve sorted(*this);  // keys read from content in any order
        sorted.SortKeys();
        return sorted.Evaluate(time);
    }
    if (keys_.size() == 1)
        return keys_[0].value;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (time < first.time)
        time = WrapTime(time, first.time, last.time, preWrapMode);
    if (time > last.time)
        time = WrapTime(time, first.time, last.time, postWrapMode);
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin())
        return first.value;
    if (next == keys_.end())
        return last.value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    if (dt <= 0)
        return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite basis with slopes scaled by the segment length.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // An infinite slope times a zero weight would be NaN, so the earlier key's value is held until
    // the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;  // stepped key
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace dw
