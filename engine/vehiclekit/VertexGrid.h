#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace dw {

/// A uniform grid over a fixed set of points (a mesh's undamaged vertices) that finds the points
/// near a place without looking at every point. The points are bucketed once; queries return
/// candidate indices from the cells a box touches, and the caller decides by exact distance.
class VertexGrid {
public:
    VertexGrid() = default;
    /// Buckets `points` into cubic cells of about `cellSize` metres (grown when the grid would
    /// have far more cells than points).
    VertexGrid(const std::vector<glm::vec3>& points, float cellSize);

    /// Appends to `out` every index whose point lies in a cell touched by the box `center` ± `reach`.
    /// Every point within `reach` of `center` is among them; the order is the grid's, not ascending.
    void Candidates(const glm::vec3& center, float reach, std::vector<uint32_t>& out) const;
    /// The edge length of one cell, metres.
    float cellSize() const { return cellSize_; }
    /// Number of points in the grid.
    size_t pointCount() const { return order_.size(); }

private:
    glm::ivec3 CellOf(const glm::vec3& p) const;
    size_t CellIndex(const glm::ivec3& cell) const;

    glm::vec3 origin_{0.0f};
    glm::ivec3 dims_{0};
    float cellSize_ = 1.0f;
    std::vector<uint32_t> cellStart_;  // per cell, the first entry in order_ (one extra at the end)
    std::vector<uint32_t> order_;      // point indices sorted by cell, ascending within a cell
};

}  // namespace dw
