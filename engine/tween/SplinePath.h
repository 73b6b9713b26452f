#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace dw {

/// A Catmull-Rom path through a list of points. The first and the last point only shape the ends:
/// the path runs from the second point to the second-to-last. Positions along it are addressed by
/// progress 0..1 of its arc length, so equal steps of progress cover equal distances.
/// Copies share the same immutable data, so handing a path to a tween costs no allocation.
class SplinePath {
public:
    /// An empty path (not valid; stands at the origin).
    SplinePath() = default;
    /// A path through `points`; fewer than four points, or a NaN coordinate, log an error and give an
    /// invalid path that stands still at its first point.
    explicit SplinePath(std::vector<glm::vec3> points);

    /// True when the path has at least four finite points.
    bool IsValid() const { return data_ && data_->valid; }
    /// The control points, end controls included.
    const std::vector<glm::vec3>& Points() const;
    /// Length of the drive from the second to the second-to-last point, in the points' units.
    float Length() const { return data_ ? data_->length : 0.0f; }
    /// The position at arc-length progress `progress` (clamped to 0..1).
    glm::vec3 PointAt(float progress) const;
    /// The unit direction of travel at `progress`; (0, 0, 1) where the path has no direction.
    glm::vec3 TangentAt(float progress) const;
    /// The progress at which the path passes control point `index` (1 to count-2); 0 or 1 outside.
    float ProgressAtPoint(int index) const;

private:
    struct Data {
        std::vector<glm::vec3> points;
        std::vector<float> distances;  // arc length at each sample, kSamplesPerSegment per segment
        float length = 0.0f;
        bool valid = false;
    };
    static constexpr int kSamplesPerSegment = 128;

    /// The spline parameter (segment index + fraction) at arc-length progress `progress`.
    float ParameterAt(float progress) const;
    glm::vec3 PointAtParameter(float u) const;
    glm::vec3 DerivativeAtParameter(float u) const;

    std::shared_ptr<const Data> data_;
};

}  // namespace dw
