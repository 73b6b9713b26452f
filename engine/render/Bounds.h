#pragma once

#include <glm/glm.hpp>

namespace dw {

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    /// The full size along each axis.
    glm::vec3 size() const { return extents * 2.0f; }
    /// The smallest corner.
    glm::vec3 min() const { return center - extents; }
    /// The largest corner.
    glm::vec3 max() const { return center + extents; }
    /// The box from its two corners.
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    /// True when `point` lies inside or on the box.
    bool Contains(const glm::vec3& point) const {
        glm::vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

}  // namespace dw
