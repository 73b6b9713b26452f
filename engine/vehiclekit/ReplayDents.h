#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehiclekit/DamageModule.h"

namespace dw {

/// The dents of one vehicle over the last seconds, for a replay: every vertex a dent (or a
/// repair) moved, with its place before and after and the replay sample it happened in, kept in a
/// ring of fixed size (the oldest changes go first). Shown again on the drawn meshes only; the
/// damage module's copies never change.
class ReplayDents {
public:
    /// Follows the meshes of `module` (null: none) from their present shape; keeps at most
    /// `capacity` vertex changes.
    void Bind(DamageModule* module, size_t capacity);
    /// The module followed, or null.
    DamageModule* module() const { return module_.Get(); }
    /// Number of the module's meshes followed.
    size_t meshCount() const { return known_.size(); }
    /// Records what the dents changed since the last call, as happening in `sample`.
    void Record(uint64_t sample);
    /// `successor` (a copy in a wreck piece) now shows the followed mesh `original`: a replay
    /// dents it as `original` was dented.
    void Succeed(const MeshFilter& original, MeshFilter& successor);

    /// Starts showing: remembers the drawn meshes and draws them as they were in `sample`.
    void Begin(uint64_t sample);
    /// Draws the meshes as they were in `sample` (forward or back).
    void ShowAt(uint64_t sample);
    /// Draws the meshes exactly as they were at Begin again.
    void End();
    /// True between Begin and End.
    bool isShowing() const { return showing_; }

    /// The sample from `first` on whose changes moved vertices farthest in all, if any.
    std::optional<uint64_t> HardestSample(uint64_t first) const;
    /// Vertex changes kept.
    size_t changeCount() const { return count_; }
    /// Bytes held between replays (fixed once bound).
    size_t memoryBytes() const;

private:
    struct Change {
        uint64_t sample;
        uint32_t mesh, vertex;
        glm::vec3 before, after;
    };
    struct Drawn {
        std::vector<glm::vec3> vertices, normals;
        std::vector<Color> colors;
    };
    const Change& At(size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    void Push(const Change& change);

    /// The drawn mesh of mesh `m`'s successor, or null.
    Mesh* SuccessorMesh(size_t m) const;

    Ref<DamageModule> module_;
    std::vector<std::vector<glm::vec3>> known_;  // each mesh's damaged copy as last recorded
    std::vector<Ref<MeshFilter>> successors_;    // per mesh: the copy that shows it now, if any
    std::vector<uint32_t> revisions_;
    std::vector<Change> ring_;
    size_t head_ = 0, count_ = 0;
    // While showing (released at End).
    bool showing_ = false;
    size_t applied_ = 0;  // changes, oldest first, that the shown meshes include
    std::vector<std::vector<glm::vec3>> shown_;
    std::vector<std::vector<uint32_t>> touched_;
    std::vector<Drawn> drawn_, successorsDrawn_;
};

}  // namespace dw
