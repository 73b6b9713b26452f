/*
 * Maps progress along a Catmull-Rom curve to positions and directions at even speed. The
 * constructor samples the curve once into a table of running distances; ParameterAt searches that
 * table to turn progress into a spline parameter, from which the point or derivative is computed.
 * The table exists only for valid paths, so the public methods check IsValid before they use the
 * parameter helpers.
 */
#include "engine/tween/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtx/spline.hpp>

#include "engine/core/Debug.h"

namespace dw {

namespace {

// Points returns a reference, so the empty list for a path without data has to outlive the call.
const std::vector<glm::vec3>& NoPoints() {
    static const std::vector<glm::vec3> none;
    return none;
}

bool IsFinite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// The points are kept even when they are rejected, because an invalid path still stands at its
// first one. The data is filled here and then becomes const, which is what lets copies share it.
SplinePath::SplinePath(std::vector<glm::vec3> points) {
    auto data = std::make_shared<Data>();
    data->points = std::move(points);
    const auto& p = data->points;
    if (p.size() < 4) {
        Debug::LogError("Tween: a spline path needs at least four points, got " + std::to_string(p.size()) +
                        "; the path stands still at its first point");
    } else if (!std::all_of(p.begin(), p.end(), IsFinite)) {
        Debug::LogError(
            "Tween: a spline path point is not a finite number; the path stands still at its first point");
    } else {
        data->valid = true;
    }
    if (data->valid) {
        // Chord lengths of a fine sampling; the sampling is dense enough that chords and arcs agree
        // to far better than the uniformity the game needs.
        int segments = static_cast<int>(p.size()) - 3;
        // One entry for the start plus 128 per segment: five points make two segments and 257
        // entries. ProgressAtPoint and ParameterAt rely on this layout.
        data->distances.reserve(static_cast<size_t>(segments * kSamplesPerSegment + 1));
        data->distances.push_back(0.0f);
        glm::vec3 previous = p[1];
        // Summed in double so that adding many short chords to a long total loses little
        // precision.
        double total = 0.0;
        for (int s = 0; s < segments; ++s) {
            for (int i = 1; i <= kSamplesPerSegment; ++i) {
                float f = static_cast<float>(i) / kSamplesPerSegment;
                glm::vec3 point = glm::catmullRom(p[s], p[s + 1], p[s + 2], p[s + 3], f);
                total += glm::length(point - previous);
                data->distances.push_back(static_cast<float>(total));
                previous = point;
            }
        }
        data->length = static_cast<float>(total);
    }
    data_ = std::move(data);
}

const std::vector<glm::vec3>& SplinePath::Points() const {
    return data_ ? data_->points : NoPoints();
}

// Needs a valid path. The result counts segments in its whole part: with five points, progress 1
// gives 256 / 128 = 2, the end of the second segment.
float SplinePath::ParameterAt(float progress) const {
    const auto& d = data_->distances;
    if (!(progress > 0.0f) || data_->length <= 0.0f)
        return 0.0f;
    int lastSample = static_cast<int>(d.size()) - 1;
    if (progress >= 1.0f)
        return static_cast<float>(lastSample) / kSamplesPerSegment;
    float target = progress * data_->length;
    // The first sample whose distance exceeds the target; the answer lies between it and the one before.
    auto it = std::upper_bound(d.begin(), d.end(), target);
    // The first entry is 0 and the target is not negative, so the search lands at index 1 or later
    // and lo stays in range. The upper limit covers a target that rounds up to the full length.
    int hi = std::min(static_cast<int>(it - d.begin()), lastSample);
    int lo = hi - 1;
    float span = d[static_cast<size_t>(hi)] - d[static_cast<size_t>(lo)];
    float fraction = span > 0.0f ? (target - d[static_cast<size_t>(lo)]) / span : 0.0f;
    return (static_cast<float>(lo) + fraction) / kSamplesPerSegment;
}

// At the very end u equals the segment count, so s is held at the last segment and f becomes 1,
// which gives the second-to-last point.
glm::vec3 SplinePath::PointAtParameter(float u) const {
    const auto& p = data_->points;
    int segments = static_cast<int>(p.size()) - 3;
    int s = std::clamp(static_cast<int>(u), 0, segments - 1);
    float f = std::clamp(u - static_cast<float>(s), 0.0f, 1.0f);
    return glm::catmullRom(p[s], p[s + 1], p[s + 2], p[s + 3], f);
}

glm::vec3 SplinePath::DerivativeAtParameter(float u) const {
    const auto& p = data_->points;
    int segments = static_cast<int>(p.size()) - 3;
    int s = std::clamp(static_cast<int>(u), 0, segments - 1);
    float t = std::clamp(u - static_cast<float>(s), 0.0f, 1.0f);
    const glm::vec3 &p0 = p[s], &p1 = p[s + 1], &p2 = p[s + 2], &p3 = p[s + 3];
    // Derivative of the uniform Catmull-Rom polynomial 0.5 * (2 p1 + (p2 - p0) t + (...) t^2 + (...) t^3).
    glm::vec3 a = p2 - p0;
    glm::vec3 b = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    glm::vec3 c = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    // At t = 0 this is half of p2 - p0 and at t = 1 half of p3 - p1, so the direction carries on
    // smoothly from one segment to the next.
    return 0.5f * (a + 2.0f * b * t + 3.0f * c * t * t);
}

glm::vec3 SplinePath::PointAt(float progress) const {
    if (!IsValid()) {
        const auto& p = Points();
        return p.empty() || !IsFinite(p.front()) ? glm::vec3(0.0f) : p.front();
    }
    return PointAtParameter(ParameterAt(progress));
}

glm::vec3 SplinePath::TangentAt(float progress) const {
    if (IsValid()) {
        glm::vec3 d = DerivativeAtParameter(ParameterAt(progress));
        float len = glm::length(d);
        // Dividing by a length near zero would give a meaningless or non-finite direction.
        if (len > 1e-6f)
            return d / len;
        // A standing point (repeated control points): fall back to the chord ahead or behind.
        glm::vec3 ahead =
            PointAt(std::min(progress + 0.01f, 1.0f)) - PointAt(std::max(progress - 0.01f, 0.0f));
        float aheadLen = glm::length(ahead);
        if (aheadLen > 1e-6f)
            return ahead / aheadLen;
    }
    return {0.0f, 0.0f, 1.0f};
}

float SplinePath::ProgressAtPoint(int index) const {
    if (!IsValid() || data_->length <= 0.0f)
        return 0.0f;
    // The path ends at the second-to-last point: with five points, index 3 gives 1 and index 2
    // reads entry 128, the end of the first segment.
    int last = static_cast<int>(data_->points.size()) - 2;
    if (index <= 1)
        return 0.0f;
    if (index >= last)
        return 1.0f;
    return data_->distances[static_cast<size_t>((index - 1) * kSamplesPerSegment)] / data_->length;
}

}  // namespace dw
