#include "engine/vehiclekit/VertexDamage.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace dw {

namespace {

glm::vec3 RandomJitter(float spread, std::mt19937& random) {
    std::uniform_real_distribution<float> pick(-spread, spread);
    const float x = pick(random);
    const float y = pick(random);
    const float z = pick(random);
    return glm::vec3(x, y, z) / 1000.0f;
}

#if defined(__SSE2__)
// Reads a point as (x, y, z, junk) in one unaligned load that takes the next point's x as well, so
// it must not be used on the last point of an array.
inline __m128 LoadXyz(const glm::vec3& point) {
    return _mm_loadu_ps(&point.x);
}

// Writes lanes 0-2 of `xyz` to `v`.
inline void StoreXyz(glm::vec3& v, __m128 xyz) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&v.x), xyz);
    _mm_store_ss(&v.z, _mm_movehl_ps(xyz, xyz));
}
#endif

}  // namespace

VertexDamage::VertexDamage(std::vector<glm::vec3> undamaged, float cellSize)
    : undamaged_(std::move(undamaged)), damaged_(undamaged_), grid_(undamaged_, cellSize) {
    hits_.Resize(undamaged_.size());
    unsettled_.Resize(undamaged_.size());
}

template <class InRange, class Act>
int VertexDamage::Visit(const glm::vec3& point, float reach, VertexSearch search, InRange&& inRange,
                        Act&& act) {
    int visited = 0;
    if (search == VertexSearch::FullScan) {
        for (uint32_t i = 0; i < undamaged_.size(); ++i) {
            if (inRange(i)) {
                act(i);
                ++visited;
            }
        }
        return visited;
    }
    // Acting on vertex i changes only vertex i, so testing all before acting equals the scan's
    // interleaving.
    scratch_.clear();
    grid_.Candidates(point, reach, scratch_);
    for (uint32_t i : scratch_) {
        if (inRange(i))
            hits_.Add(i);
    }
    return hits_.Drain(act);
}

inline void VertexDamage::Clamp(uint32_t index, float maxDamage) {
    glm::vec3& v = damaged_[index];
    const glm::vec3& o = undamaged_[index];
    unsettled_.Add(index);
    glm::vec3 offset = v - o;
    float offset2 = glm::dot(offset, offset);
    if (maxDamage > 0.0f && offset2 > maxDamage * maxDamage) {
        v = o + offset / std::sqrt(offset2) * maxDamage;
        offset = v - o;
        offset2 = glm::dot(offset, offset);
    }
    maxOffset2_ = std::max(maxOffset2_, offset2);
}

int VertexDamage::Dent(const glm::vec3& point, const glm::vec3& direction, float amount,
                       const DentLimits& limits, std::mt19937& random, VertexSearch search) {
    if (!(limits.radius > 0.0f))
        return 0;
    const float spread = std::fabs(limits.randomisation);
    const float radius2 = limits.radius * limits.radius;
    auto inRange = [&](uint32_t i) {
        const glm::vec3 d = undamaged_[i] - point;
        return glm::dot(d, d) < radius2;
    };
    auto move = [&](uint32_t i) {
        glm::vec3 push = direction;
        if (spread > 0.0f)
            push += RandomJitter(spread, random);
        damaged_[i] += push * amount;
        Clamp(i, limits.maxDamage);
    };
    if (search == VertexSearch::FullScan)
        return Visit(point, limits.radius, search, inRange, move);
    if (spread > 0.0f) {
        auto mark = [&](uint32_t slot) { hits_.Add(grid_.pointAt(slot)); };
        grid_.VisitWithin(
            point, limits.radius, radius2,
            [&](uint32_t slot, uint32_t end) {
                for (; slot < end; ++slot)
                    mark(slot);
            },
            mark);
        return hits_.Drain(move);
    }
    // Without random draws every vertex moves by the same step whatever the order, and the largest
    // offset is the same maximum in any order (std::max steps over NaN either way), so the hits are
    // moved in the grid's order, a few at a time. The last vertex goes on its own: StepAndClamp's
    // four-wide loads read one float past a vertex.
    const glm::vec3 step = direction * amount;
    const uint32_t last = static_cast<uint32_t>(undamaged_.size() - 1);
    const uint32_t* order = grid_.points();
    uint32_t batch[kBatch];
    size_t count = 0;
    int visited = 0;
    auto flushIfFull = [&] {
        if (count == kBatch) {
            StepAndClamp(batch, count, step, limits.maxDamage);
            visited += static_cast<int>(count);
            count = 0;
        }
    };
    auto one = [&](uint32_t slot) {
        const uint32_t i = order[slot];
        if (i == last) {
            move(i);
            ++visited;
            return;
        }
        batch[count++] = i;
        flushIfFull();
    };
    auto run = [&](uint32_t slot, uint32_t end) {
        if (order[end - 1] == last) {  // a cell's indices ascend, so the last vertex ends its run
            move(last);
            ++visited;
            --end;
        }
        while (slot < end) {
            const size_t n = std::min<size_t>(kBatch - count, end - slot);
            std::copy_n(order + slot, n, batch + count);
            count += n;
            slot += static_cast<uint32_t>(n);
            flushIfFull();
        }
    };
    grid_.VisitWithin(point, limits.radius, radius2, run, one);
    StepAndClamp(batch, count, step, limits.maxDamage);
    return visited + static_cast<int>(count);
}

// Four vertices at a time in SSE lanes, each lane the same IEEE single-precision operations in the
// same order as Clamp (no fused or approximate steps), so the bits agree with the one-by-one path.
void VertexDamage::StepAndClamp(const uint32_t* index, size_t count, const glm::vec3& step, float maxDamage) {
    size_t k = 0;
#if defined(__SSE2__)
    const bool limited = maxDamage > 0.0f;
    const __m128 limit2 = _mm_set1_ps(maxDamage * maxDamage), limit = _mm_set1_ps(maxDamage);
    const __m128 sx = _mm_set1_ps(step.x), sy = _mm_set1_ps(step.y), sz = _mm_set1_ps(step.z);
    auto select = [](__m128 mask, __m128 yes, __m128 no) {
        return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
    };
    auto length2 = [](__m128 x, __m128 y, __m128 z) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
    };
    const glm::vec3* origin = undamaged_.data();
    glm::vec3* moved = damaged_.data();
    __m128 largest = _mm_set1_ps(maxOffset2_);
    for (; k + 4 <= count; k += 4) {
        // Four points in, as rows (x, y, z, junk), turned into one register per axis.
        __m128 ox = LoadXyz(origin[index[k]]), oy = LoadXyz(origin[index[k + 1]]);
        __m128 oz = LoadXyz(origin[index[k + 2]]), ow = LoadXyz(origin[index[k + 3]]);
        _MM_TRANSPOSE4_PS(ox, oy, oz, ow);
        __m128 vx = LoadXyz(moved[index[k]]), vy = LoadXyz(moved[index[k + 1]]);
        __m128 vz = LoadXyz(moved[index[k + 2]]), vw = LoadXyz(moved[index[k + 3]]);
        _MM_TRANSPOSE4_PS(vx, vy, vz, vw);
        vx = _mm_add_ps(vx, sx);
        vy = _mm_add_ps(vy, sy);
        vz = _mm_add_ps(vz, sz);
        __m128 offset2 = length2(_mm_sub_ps(vx, ox), _mm_sub_ps(vy, oy), _mm_sub_ps(vz, oz));
        const __m128 over = _mm_cmpgt_ps(offset2, limit2);
        const int overLanes = limited ? _mm_movemask_ps(over) : 0;
        if (overLanes != 0) {
            // Lanes not over the limit compute junk here (possibly 0/0) and keep their own values.
            const __m128 length = _mm_sqrt_ps(offset2);
            const __m128 hx = _mm_add_ps(ox, _mm_mul_ps(_mm_div_ps(_mm_sub_ps(vx, ox), length), limit));
            const __m128 hy = _mm_add_ps(oy, _mm_mul_ps(_mm_div_ps(_mm_sub_ps(vy, oy), length), limit));
            const __m128 hz = _mm_add_ps(oz, _mm_mul_ps(_mm_div_ps(_mm_sub_ps(vz, oz), length), limit));
            const __m128 held2 = length2(_mm_sub_ps(hx, ox), _mm_sub_ps(hy, oy), _mm_sub_ps(hz, oz));
            if (overLanes == 0xF) {  // the usual case once a dent has reached the limit
                vx = hx, vy = hy, vz = hz, offset2 = held2;
            } else {
                vx = select(over, hx, vx);
                vy = select(over, hy, vy);
                vz = select(over, hz, vz);
                offset2 = select(over, held2, offset2);
            }
        }
        // maxps keeps its second operand when the first is NaN, like std::max(largest, NaN).
        largest = _mm_max_ps(offset2, largest);
        // Back to one vertex per register: (x, y, z, junk) rows, stored as two floats and one.
        __m128 w = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(vx, vy, vz, w);
        StoreXyz(moved[index[k]], vx);
        StoreXyz(moved[index[k + 1]], vy);
        StoreXyz(moved[index[k + 2]], vz);
        StoreXyz(moved[index[k + 3]], w);
        for (size_t lane = 0; lane < 4; ++lane)
            unsettled_.Add(index[k + lane]);
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, largest);
    for (float lane : lanes)
        maxOffset2_ = std::max(maxOffset2_, lane);
#endif
    for (; k < count; ++k) {
        damaged_[index[k]] += step;
        Clamp(index[k], maxDamage);
    }
}

int VertexDamage::PushUp(const glm::vec3& point, const glm::quat& frame, float scale,
                         const DentLimits& limits, std::mt19937& random, VertexSearch search) {
    if (!(limits.radius > 0.0f))
        return 0;
    const float spread = std::fabs(limits.randomisation);
    const float radius2 = limits.radius * limits.radius;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    auto inRange = [&](uint32_t i) {
        const glm::vec3 d = damaged_[i] - point;
        return glm::dot(d, d) < radius2;
    };
    auto move = [&](uint32_t i) {
        if (spread > 0.0f)
            up += RandomJitter(spread, random);
        damaged_[i] += (frame * up) * scale;
        Clamp(i, limits.maxDamage);
    };
    // The test is on damaged places, which are at most sqrt(maxOffset2_) from the undamaged ones the
    // grid knows; widening the search by that much (and a hair for rounding) finds them all.
    return Visit(point, (limits.radius + std::sqrt(maxOffset2_)) * 1.0001f + 1e-6f, search, inRange, move);
}

void VertexDamage::Restore() {
    damaged_ = undamaged_;
    maxOffset2_ = 0.0f;
    unsettled_.Clear();
}

}  // namespace dw
