/*
 * Appends indexed quads and triangles to a UiGeometry and measures the area they cover.
 */
#include "engine/render/UiGeometry.h"

#include <cmath>

namespace dw {

void UiGeometry::AddQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                         const UiVertex& topLeft) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {bottomLeft, bottomRight, topRight, topLeft});
    // Both triangles share the diagonal from bottom-left to top-right and keep the corners'
    // counter-clockwise order.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiGeometry::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

float UiGeometry::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                  c = vertices[indices[i + 2]].position;
        glm::vec2 ab = b - a, ac = c - a;
        // Half the cross product of two edges; the absolute value makes winding irrelevant. A 4 by
        // 2 quad adds 4 + 4 = 8.
        area += std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5f;
    }
    return area;
}

}  // namespace dw
