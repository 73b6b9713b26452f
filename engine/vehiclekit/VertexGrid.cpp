#include "engine/vehiclekit/VertexGrid.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// Keeps the cell table near the point count: a few empty cells per point at most.
constexpr double kMaxCellsPerPoint = 4.0;
constexpr int kMaxCellsPerAxis = 1024;

}  // namespace

VertexGrid::VertexGrid(const std::vector<glm::vec3>& points, float cellSize) {
    if (points.empty())
        return;
    glm::vec3 lo = points.front(), hi = points.front();
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec3 extent = hi - lo;
    float cell = std::isfinite(cellSize) && cellSize > 0.0f ? cellSize : 1.0f;
    const double maxCells = kMaxCellsPerPoint * static_cast<double>(points.size()) + 64.0;
    auto cellsFor = [&](float c) {
        double n = 1.0;
        for (int a = 0; a < 3; ++a)
            n *= std::min<double>(kMaxCellsPerAxis, std::floor(extent[a] / c) + 1.0);
        return n;
    };
    while (cellsFor(cell) > maxCells)
        cell *= 1.5f;
    cellSize_ = cell;
    origin_ = lo;
    for (int a = 0; a < 3; ++a)
        dims_[a] = std::min(kMaxCellsPerAxis, static_cast<int>(std::floor(extent[a] / cell)) + 1);

    const size_t cellCount = static_cast<size_t>(dims_.x) * dims_.y * dims_.z;
    std::vector<uint32_t> cellOfPoint(points.size());
    cellStart_.assign(cellCount + 1, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        cellOfPoint[i] = static_cast<uint32_t>(CellIndex(CellOf(points[i])));
        ++cellStart_[cellOfPoint[i] + 1];
    }
    for (size_t c = 0; c < cellCount; ++c)
        cellStart_[c + 1] += cellStart_[c];
    // Counting sort: walking the points in order keeps each cell's indices ascending.
    order_.resize(points.size());
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < points.size(); ++i)
        order_[fill[cellOfPoint[i]]++] = static_cast<uint32_t>(i);
}

glm::ivec3 VertexGrid::CellOf(const glm::vec3& p) const {
    glm::ivec3 cell;
    for (int a = 0; a < 3; ++a) {
        const float f = std::floor((p[a] - origin_[a]) / cellSize_);
        cell[a] =
            f <= 0.0f ? 0 : (f >= static_cast<float>(dims_[a] - 1) ? dims_[a] - 1 : static_cast<int>(f));
    }
    return cell;
}

size_t VertexGrid::CellIndex(const glm::ivec3& cell) const {
    return (static_cast<size_t>(cell.z) * dims_.y + cell.y) * dims_.x + cell.x;
}

void VertexGrid::Candidates(const glm::vec3& center, float reach, std::vector<uint32_t>& out) const {
    if (order_.empty() || !(reach >= 0.0f) || !std::isfinite(reach) ||
        !(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z)))
        return;
    const glm::ivec3 lo = CellOf(center - glm::vec3(reach));
    const glm::ivec3 hi = CellOf(center + glm::vec3(reach));
    for (int z = lo.z; z <= hi.z; ++z) {
        for (int y = lo.y; y <= hi.y; ++y) {
            // Cells along x are contiguous in the table: one run per row.
            const size_t rowBegin = CellIndex({lo.x, y, z});
            const size_t rowEnd = CellIndex({hi.x, y, z}) + 1;
            out.insert(out.end(), order_.begin() + cellStart_[rowBegin], order_.begin() + cellStart_[rowEnd]);
        }
    }
}

}  // namespace dw
