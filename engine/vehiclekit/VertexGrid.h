#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include <glm/glm.hpp>

namespace dw {

/// A uniform grid over a fixed set of points (a mesh's undamaged vertices) that finds the points
/// near a place without looking at every point. The points are bucketed once into one array sorted
/// by cell (each cell a contiguous run, ascending point index within it), with the positions kept
/// beside the indices and the exact bounds of every cell's points.
class VertexGrid {
public:
    VertexGrid() = default;
    /// Buckets `points` into cubic cells of about `cellSize` metres (grown when the grid would
    /// have more cells than points).
    VertexGrid(const std::vector<glm::vec3>& points, float cellSize);

    /// Appends to `out` every index whose point lies in a cell touched by the box `center` ± `reach`.
    /// Every point within `reach` of `center` is among them; the order is the grid's, not ascending.
    void Candidates(const glm::vec3& center, float reach, std::vector<uint32_t>& out) const;

    /// Reports, in ascending slot order, every slot whose point p has dot(p - center, p - center)
    /// < radius2 (radius2 being radius × radius), computed exactly as for a single vertex: a cell
    /// wholly in range as `run(first, end)` without a per-point test, others point by point as
    /// `hit(slot)`. Cells wholly out of range are skipped; both decisions are exact (see CellReach).
    template <class Run, class Hit>
    void VisitWithin(const glm::vec3& center, float radius, float radius2, Run&& run, Hit&& hit) const;

    /// The point index stored in grid slot `slot` (slots run over the points sorted by cell).
    uint32_t pointAt(uint32_t slot) const { return order_[slot]; }
    /// The point indices of all slots, in slot order; valid as long as the grid.
    const uint32_t* points() const { return order_.data(); }
    /// The edge length of one cell, metres.
    float cellSize() const { return cellSize_; }
    /// Number of points in the grid.
    size_t pointCount() const { return order_.size(); }

    /// Squared distance from `center` to `p`, in the same operations and order as glm::dot of
    /// their difference with itself, so that it decides "in range" bit for bit like it.
    static float Distance2(float px, float py, float pz, const glm::vec3& center) {
        const float dx = px - center.x, dy = py - center.y, dz = pz - center.z;
        return dx * dx + dy * dy + dz * dz;
    }

private:
    enum class Reach { None, Some, All };
    glm::ivec3 CellOf(const glm::vec3& p) const;
    size_t CellIndex(const glm::ivec3& cell) const;
    Reach CellReach(size_t cell, const glm::vec3& center, float radius2) const;

    glm::vec3 origin_{0.0f};
    glm::ivec3 dims_{0};
    float cellSize_ = 1.0f;
    std::vector<uint32_t> cellStart_;         // per cell, the first slot (one extra at the end)
    std::vector<uint32_t> order_;             // per slot, the point index
    std::vector<float> xs_, ys_, zs_;         // per slot, the point's position
    std::vector<glm::vec3> cellLo_, cellHi_;  // per cell, the bounds of its points (NaN if one is NaN)
};

template <class Run, class Hit>
void VertexGrid::VisitWithin(const glm::vec3& center, float radius, float radius2, Run&& run,
                             Hit&& hit) const {
    if (order_.empty() || !(radius >= 0.0f) ||
        !(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z)))
        return;
    // The box is widened by a hair: a point whose rounded distance is in range may lie a rounding
    // step beyond center ± radius, and across a cell boundary. Extra cells are tested exactly.
    const glm::vec3 reach = glm::vec3(radius) + 1e-5f * (glm::abs(center) + radius + cellSize_);
    const glm::ivec3 lo = CellOf(center - reach);
    const glm::ivec3 hi = CellOf(center + reach);
#if defined(__SSE2__)
    const __m128 cx = _mm_set1_ps(center.x), cy = _mm_set1_ps(center.y), cz = _mm_set1_ps(center.z);
    const __m128 limit2 = _mm_set1_ps(radius2);
#endif
    for (int z = lo.z; z <= hi.z; ++z) {
        for (int y = lo.y; y <= hi.y; ++y) {
            const size_t row = CellIndex({0, y, z});
            for (int x = lo.x; x <= hi.x; ++x) {
                const size_t cell = row + static_cast<size_t>(x);
                uint32_t slot = cellStart_[cell];
                const uint32_t end = cellStart_[cell + 1];
                if (slot == end)
                    continue;
                const Reach reach = CellReach(cell, center, radius2);
                if (reach == Reach::All) {
                    run(slot, end);
                    continue;
                }
                if (reach == Reach::None)
                    continue;
#if defined(__SSE2__)
                // Four points per step, each lane the same operations as Distance2.
                for (; slot + 4 <= end; slot += 4) {
                    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(&xs_[slot]), cx);
                    const __m128 dy = _mm_sub_ps(_mm_loadu_ps(&ys_[slot]), cy);
                    const __m128 dz = _mm_sub_ps(_mm_loadu_ps(&zs_[slot]), cz);
                    const __m128 d2 =
                        _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
                    for (unsigned in = static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(d2, limit2)));
                         in != 0; in &= in - 1)
                        hit(slot + static_cast<uint32_t>(std::countr_zero(in)));
                }
#endif
                for (; slot < end; ++slot) {
                    if (Distance2(xs_[slot], ys_[slot], zs_[slot], center) < radius2)
                        hit(slot);
                }
            }
        }
    }
}

}  // namespace dw
