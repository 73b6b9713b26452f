#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/vehiclekit/VertexGrid.h"
#include "engine/vehiclekit/VertexSet.h"

namespace dw {

/// How vertices near a point are found: through the grid, or by looking at every vertex (the
/// reference the grid must agree with; used by tests and benchmarks).
enum class VertexSearch { Index, FullScan };

/// The limits of one dent, in mesh-space metres.
struct DentLimits {
    /// Vertices closer than this to the dent's centre move.
    float radius = 0.5f;
    /// Spread of the random part of each vertex's push (0 is none).
    float randomisation = 0.0f;
    /// Farthest a vertex may end up from its undamaged place (0 or less: no limit).
    float maxDamage = 0.5f;
};

/// The two vertex copies of one deformable mesh, undamaged and damaged, with a grid over the
/// undamaged positions. All positions are in the mesh's own space.
class VertexDamage {
public:
    VertexDamage() = default;
    /// Records `undamaged` as both copies; `cellSize` sizes the grid (the damage radius suits).
    VertexDamage(std::vector<glm::vec3> undamaged, float cellSize);

    /// The positions as the mesh was when recorded.
    const std::vector<glm::vec3>& undamaged() const { return undamaged_; }
    /// The positions with every dent so far.
    const std::vector<glm::vec3>& damaged() const { return damaged_; }
    /// True when some vertex is off its undamaged place.
    bool IsDamaged() const { return maxOffset2_ > 0.0f; }

    /// A collision dent: every vertex whose undamaged place is closer than `limits.radius` to
    /// `point` moves by (`direction` + a random vector of ±randomisation / 1000 per axis) ×
    /// `amount`, then is pulled back to at most maxDamage from its undamaged place. Returns the
    /// number of vertices moved.
    int Dent(const glm::vec3& point, const glm::vec3& direction, float amount, const DentLimits& limits,
             std::mt19937& random, VertexSearch search = VertexSearch::Index);

    /// The closest-mesh push: walking the vertices in order whose damaged place is closer than
    /// `limits.radius` to `point`, a push direction that starts as world up gains a random
    /// vector of ±randomisation / 1000 per axis at each such vertex (the change carries over),
    /// and the vertex moves by `frame` × direction × `scale`, then is held to maxDamage from its
    /// undamaged place. Returns the number of vertices moved.
    int PushUp(const glm::vec3& point, const glm::quat& frame, float scale, const DentLimits& limits,
               std::mt19937& random, VertexSearch search = VertexSearch::Index);

    /// Puts every vertex back on its undamaged place, bit for bit, and empties unsettled().
    void Restore();
    /// The vertices Dent and PushUp moved whose drawn place has not caught up with the damaged one
    /// yet: whoever draws the mesh removes each as it arrives.
    VertexSet& unsettled() { return unsettled_; }

private:
    // Calls `act(i)` in ascending i for every vertex with `inRange(i)`; the grid path only
    // tests vertices from cells within `reach` of `point`.
    template <class InRange, class Act>
    int Visit(const glm::vec3& point, float reach, VertexSearch search, InRange&& inRange, Act&& act);
    void Clamp(uint32_t index, float maxDamage);
    // Moves each listed vertex (never the last one) by `step`, then clamps it, exactly as Clamp
    // would one by one.
    void StepAndClamp(const uint32_t* index, size_t count, const glm::vec3& step, float maxDamage);

    static constexpr size_t kBatch = 64;  // vertices moved together by a dent without random draws

    std::vector<glm::vec3> undamaged_;
    std::vector<glm::vec3> damaged_;
    VertexGrid grid_;
    float maxOffset2_ = 0.0f;        // squared bound on every vertex's distance from its undamaged place
    std::vector<uint32_t> scratch_;  // grid candidates
    // A search's vertices in range: the grid hands them out cell by cell, and the set gives them
    // back in vertex order (random draws follow that order, so the grid and the scan must agree on
    // it). Empty between calls.
    VertexSet hits_;
    VertexSet unsettled_;  // see unsettled()
};

}  // namespace dw
