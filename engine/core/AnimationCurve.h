#pragma once

#include <vector>

#include "engine/core/EnumTraits.h"

namespace dw {

/// One key of an AnimationCurve: a value at a time with incoming and outgoing slopes.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    template <class V>
    void Reflect(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

/// What a curve does before its first key and after its last.
enum class WrapMode { Clamp, Loop, PingPong };

/// A curve through keys with cubic Hermite segments (tangents per key), as edited in content.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve through `keys` (sorted by time here).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A flat curve from (t0, v0) to (t1, v1) easing in and out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The curve's value at `time`; 0 for a curve with no keys.
    float Evaluate(float time) const;
    /// Adds a key, keeping keys sorted; returns its index.
    int AddKey(const Keyframe& key);
    /// The keys in time order.
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Number of keys.
    int length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    template <class V>
    void Reflect(V& v) {
        v("keys", keys_);
        v("preWrapMode", preWrapMode);
        v("postWrapMode", postWrapMode);
    }

private:
    void SortKeys();
    std::vector<Keyframe> keys_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::WrapMode, {dw::WrapMode::Clamp, "Clamp"}, {dw::WrapMode::Loop, "Loop"},
              {dw::WrapMode::PingPong, "PingPong"});
