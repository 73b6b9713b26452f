#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Primitives.h"

namespace dw {

/// One built-in shape in one colour, placed any number of times in a MeshBatch. The places are
/// kept flat (a level's scenery has thousands), nine numbers each.
struct MeshBatchPart {
    /// Numbers per place: position x, y, z (metres, in the batch object's space), rotation x, y, z
    /// (Euler degrees), scale x, y, z (along the shape's own axes).
    static constexpr size_t kPlaceSize = 9;

    /// The shape (sizes as Primitives makes them, before the scale).
    PrimitiveType shape = PrimitiveType::Cube;
    /// Vertex colour, multiplied with the material's colour and texture.
    Color color = Color::White();
    /// The places, kPlaceSize numbers each.
    std::vector<float> places;

    template <class V>
    void Reflect(V& v) {
        v("shape", shape);
        v("color", color);
        v("places", places);
    }
};

}  // namespace dw
