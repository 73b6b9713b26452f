#include "engine/vehiclekit/VertexGrid.h"

#include <algorithm>
#include <limits>

namespace dw {

namespace {

// More cells than points only adds empty cells to walk past.
constexpr double kMaxCellsPerPoint = 1.0;
constexpr int kMaxCellsPerAxis = 1024;

bool IsFinite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

VertexGrid::VertexGrid(const std::vector<glm::vec3>& points, float cellSize) {
    if (points.empty())
        return;
    // The extent covers the finite points only; others land in an edge cell and are tested one by one.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& p : points) {
        if (IsFinite(p)) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (lo.x > hi.x)
        lo = hi = glm::vec3(0.0f);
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
        dims_[a] = static_cast<int>(std::min<double>(kMaxCellsPerAxis, std::floor(extent[a] / cell) + 1.0));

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
    xs_.resize(points.size());
    ys_.resize(points.size());
    zs_.resize(points.size());
    cellLo_.assign(cellCount, glm::vec3(std::numeric_limits<float>::infinity()));
    cellHi_.assign(cellCount, glm::vec3(-std::numeric_limits<float>::infinity()));
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const uint32_t c = cellOfPoint[i];
        const uint32_t slot = fill[c]++;
        order_[slot] = static_cast<uint32_t>(i);
        xs_[slot] = p.x;
        ys_[slot] = p.y;
        zs_[slot] = p.z;
        // glm::min/max would step over a NaN; a NaN bound instead keeps the cell from ever
        // being taken or skipped whole, so its points are always tested one by one.
        for (int a = 0; a < 3; ++a) {
            if (std::isnan(p[a]) || std::isnan(cellLo_[c][a])) {
                cellLo_[c][a] = cellHi_[c][a] = std::numeric_limits<float>::quiet_NaN();
            } else {
                cellLo_[c][a] = std::min(cellLo_[c][a], p[a]);
                cellHi_[c][a] = std::max(cellHi_[c][a], p[a]);
            }
        }
    }
}

glm::ivec3 VertexGrid::CellOf(const glm::vec3& p) const {
    glm::ivec3 cell;
    for (int a = 0; a < 3; ++a) {
        const float f = std::floor((p[a] - origin_[a]) / cellSize_);
        // Written so that NaN goes to the first cell instead of into an undefined cast.
        cell[a] =
            !(f > 0.0f) ? 0 : (f >= static_cast<float>(dims_[a] - 1) ? dims_[a] - 1 : static_cast<int>(f));
    }
    return cell;
}

size_t VertexGrid::CellIndex(const glm::ivec3& cell) const {
    return (static_cast<size_t>(cell.z) * dims_.y + cell.y) * dims_.x + cell.x;
}

// Rounding to nearest is monotonic, so for every point p of a cell, |p - center| rounded lies per
// axis between the rounded distances of the cell's bounds, and the squared sum (same operations,
// same order) between the nearest and the farthest corner's. Comparing those two with radius2
// therefore decides exactly as testing each point would. On an axis with a NaN bound the nearest
// distance is taken as 0 (still a lower bound) and the farthest is NaN, so the cell is never taken whole.
VertexGrid::Reach VertexGrid::CellReach(size_t cell, const glm::vec3& center, float radius2) const {
    glm::vec3 nearest, farthest;
    for (int a = 0; a < 3; ++a) {
        const float lo = cellLo_[cell][a], hi = cellHi_[cell][a], c = center[a];
        const float toLo = std::fabs(lo - c), toHi = std::fabs(hi - c);
        nearest[a] = c < lo ? lo : (c > hi ? hi : c);
        farthest[a] = toLo > toHi ? lo : hi;
    }
    if (!(Distance2(nearest.x, nearest.y, nearest.z, center) < radius2))
        return Reach::None;
    if (Distance2(farthest.x, farthest.y, farthest.z, center) < radius2)
        return Reach::All;
    return Reach::Some;
}

void VertexGrid::Candidates(const glm::vec3& center, float reach, std::vector<uint32_t>& out) const {
    if (order_.empty() || !(reach >= 0.0f) || !std::isfinite(reach) || !IsFinite(center))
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
