#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/render/Primitives.h"

namespace dw {

/// One built-in shape placed in a MeshBatch: its pose in the batch object's space and its colour.
struct MeshBatchPart {
    /// The shape (sizes as Primitives makes them, before the scale).
    PrimitiveType shape = PrimitiveType::Cube;
    /// Centre in the batch object's space, metres.
    glm::vec3 position{0.0f};
    /// Rotation in the batch object's space (Euler degrees in content).
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Scale along the shape's own axes.
    glm::vec3 scale{1.0f};
    /// Vertex colour, multiplied with the material's colour and texture.
    Color color = Color::White();

    template <class V>
    void Reflect(V& v) {
        v("shape", shape);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("color", color);
    }
};

}  // namespace dw
