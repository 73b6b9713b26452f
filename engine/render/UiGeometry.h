#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace dw {

/// A corner of UI geometry: a position in screen pixels (from the bottom-left), texture
/// coordinates and a colour multiplied with the texture.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color = Color::White();
};

/// Triangles for the UI pass, built by the quad and text generators and handed to the draw list.
/// Triangles wind counter-clockwise in screen space (x right, y up).
struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    /// Removes everything.
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// True when there is nothing to draw.
    bool Empty() const { return indices.empty(); }
    /// Adds a quad from its four corners, counter-clockwise from the bottom-left.
    void AddQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                 const UiVertex& topLeft);
    /// Adds a triangle.
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    /// The area the triangles cover in square pixels (overlaps counted twice).
    float Area() const;
};

}  // namespace dw
