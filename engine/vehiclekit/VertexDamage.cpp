#include "engine/vehiclekit/VertexDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dw {

namespace {

glm::vec3 RandomJitter(float spread, std::mt19937& random) {
    std::uniform_real_distribution<float> pick(-spread, spread);
    const float x = pick(random);
    const float y = pick(random);
    const float z = pick(random);
    return glm::vec3(x, y, z) / 1000.0f;
}

}  // namespace

VertexDamage::VertexDamage(std::vector<glm::vec3> undamaged, float cellSize)
    : undamaged_(std::move(undamaged)), damaged_(undamaged_), grid_(undamaged_, cellSize) {}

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
    // The grid hands out candidates cell by cell; the hits are put back into vertex order through
    // a bit set (random draws follow that order, so both paths must agree on it). Acting on
    // vertex i changes only vertex i, so testing all before acting equals the scan's interleaving.
    scratch_.clear();
    grid_.Candidates(point, reach, scratch_);
    hitBits_.resize((undamaged_.size() + 63) / 64);
    size_t lowWord = hitBits_.size(), highWord = 0;
    for (uint32_t i : scratch_) {
        if (!inRange(i))
            continue;
        hitBits_[i / 64] |= uint64_t{1} << (i % 64);
        lowWord = std::min<size_t>(lowWord, i / 64);
        highWord = std::max<size_t>(highWord, i / 64);
    }
    for (size_t w = lowWord; w <= highWord && w < hitBits_.size(); ++w) {
        for (uint64_t bits = hitBits_[w]; bits != 0; bits &= bits - 1) {
            act(static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
            ++visited;
        }
        hitBits_[w] = 0;
    }
    return visited;
}

inline void VertexDamage::Clamp(uint32_t index, float maxDamage) {
    glm::vec3& v = damaged_[index];
    const glm::vec3& o = undamaged_[index];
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
    return Visit(point, limits.radius, search, inRange, move);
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
}

}  // namespace dw
