#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

namespace dw {

/// Triangles for drawing: positions, normals, texture coordinates, colours and indices, kept in
/// memory (so gameplay can read and dent them) and mirrored in GPU buffers. Editing vertices every
/// frame is cheap: only the range that really changed is uploaded.
/// Winding: a triangle is front-facing when its corners run counter-clockwise on screen.
class Mesh : public Object {
public:
    Mesh() = default;
    ~Mesh() override;

    /// A copy of this mesh's data (not its GPU buffers) under the same name.
    std::unique_ptr<Mesh> Clone() const;

    /// Vertex positions in mesh space.
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    /// Replaces the positions; with the same count only the changed range is uploaded.
    void SetVertices(const std::vector<glm::vec3>& vertices);
    /// Moves vertex `index` (below vertexCount()) in place; only the changed range is uploaded.
    void SetVertex(size_t index, const glm::vec3& position);
    /// Vertex normals (empty, or one per vertex), with every update asked for made.
    const std::vector<glm::vec3>& normals() const {
        if (!normalsDue_.empty())
            const_cast<Mesh&>(*this).UpdateDueNormals();  // meshes are never made const
        return normals_;
    }
    /// Replaces the normals.
    void SetNormals(const std::vector<glm::vec3>& normals);
    /// Texture coordinates (empty, or one per vertex).
    const std::vector<glm::vec2>& uv() const { return uv_; }
    /// Replaces the texture coordinates.
    void SetUVs(const std::vector<glm::vec2>& uv);
    /// Vertex colours (empty means white).
    const std::vector<Color>& colors() const { return colors_; }
    /// Replaces the vertex colours.
    void SetColors(const std::vector<Color>& colors);
    /// Sets the colour of vertex `index` (below vertexCount()) in place; a mesh without a colour
    /// per vertex gets white ones first.
    void SetColor(size_t index, const Color& color);
    /// Triangle corner indices, three per triangle.
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    /// Replaces the triangles; indices past the vertex count are dropped with a log error.
    void SetTriangles(const std::vector<uint32_t>& triangles);
    /// Number of vertices.
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    /// Removes every vertex and triangle.
    void Clear();

    /// False for meshes whose data gameplay must not read or dent (set by content).
    bool isReadable() const { return readable_; }
    /// Sets the readable flag.
    void SetReadable(bool readable) { readable_ = readable; }
    /// Marks the mesh as edited often, so its buffers are made for frequent updates.
    void MarkDynamic() { dynamic_ = true; }
    /// True once MarkDynamic was called.
    bool isDynamic() const { return dynamic_; }

    /// The box around the vertices as last computed.
    const Bounds& bounds() const { return bounds_; }
    /// Recomputes the box from the vertices.
    void RecalculateBounds();
    /// Widens the box to take in the box from `lo` to `hi` as well (where vertices are about to
    /// move); cheaper than a recomputation, and never smaller than the vertices' box.
    void GrowBounds(const glm::vec3& lo, const glm::vec3& hi);
    /// Recomputes smooth normals from the triangles; vertices at the same place are not merged,
    /// so a hard edge stays hard.
    void RecalculateNormals();

    /// Recomputes the normals only where `moved` vertices changed the surface: at those vertices
    /// and their triangles' other corners. Gives the same normals there as RecalculateNormals.
    /// The work waits until the normals are read or drawn, from the vertices as they are then: a
    /// mesh edited in frames that nothing draws (headless runs) recomputes nothing, and vertices
    /// moved again in between are recomputed once.
    void RecalculateNormals(const std::vector<uint32_t>& moved);
    /// Builds what the partial update above needs (which triangles meet at each vertex, scratch
    /// lists) now rather than at the first update; kept until the vertices or triangles change.
    void PrepareNormalUpdates();

    /// How vertex edits reach the GPU: the changed range (normal) or the whole buffer (benchmarks).
    enum class UploadMode { ChangedRange, WholeBuffer };
    /// Sets the upload mode for every mesh.
    static void SetUploadMode(UploadMode mode) { uploadMode_ = mode; }
    /// The upload mode.
    static UploadMode uploadMode() { return uploadMode_; }

    /// The renderer: brings the GPU copy up to date and binds it; false when there is nothing to draw.
    bool BindForDrawing();
    /// Bytes sent to the GPU by this mesh so far (tests and benchmarks check the dynamic path).
    uint64_t uploadedBytes() const { return uploadedBytes_; }

private:
    struct Range {
        size_t begin = 0, end = 0;
        bool Empty() const { return begin >= end; }
        void Add(size_t b, size_t e);
    };
    enum Stream { kPosition, kNormal, kUv, kColor, kStreamCount };
    template <class T>
    void Assign(std::vector<T>& target, const std::vector<T>& source, Stream stream);
    void UploadStream(Stream stream, const void* data, size_t elementSize, size_t count);
    glm::vec3 FaceNormal(size_t triangle) const;
    // Makes the partial normal updates asked for since the last one.
    void UpdateDueNormals();
    // Recomputes the normals at `moved` vertices and their triangles' other corners, now.
    void UpdateNormalsAround(const std::vector<uint32_t>& moved);
    // Forgets the updates asked for, when the normals are replaced or remade whole.
    void DropDueNormals();
    // Sizes the list of updates asked for to the vertices.
    void PrepareDueNormals();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    bool readable_ = true;
    bool dynamic_ = false;
    // The triangles around each vertex (triangle numbers of vertex v at adjacency_[adjacencyStart_[v]..
    // adjacencyStart_[v + 1]]), built on the first partial normal update after the triangles change.
    std::vector<uint32_t> adjacencyStart_, adjacency_;
    // The partial normal update's corners to recompute, kept so that a dent frame allocates nothing.
    std::vector<uint32_t> touched_, touchedFaces_;
    std::vector<uint8_t> touchedMark_, faceMark_;  // all zero between calls
    std::vector<glm::vec3> faceNormals_;           // of the touched triangles, during a call
    // Vertices whose surroundings moved since their normals were last updated, each listed once
    // (marked in normalDueMark_); their normals are made when the normals are next read or drawn.
    std::vector<uint32_t> normalsDue_;
    std::vector<uint8_t> normalDueMark_;

    // GPU side: one buffer per stream, remade when its size changes or the context is new.
    uint32_t glGeneration_ = 0;
    uint32_t vao_ = 0;
    uint32_t buffers_[kStreamCount] = {};
    uint32_t indexBuffer_ = 0;
    size_t bufferCounts_[kStreamCount] = {};
    Range dirty_[kStreamCount];
    bool layoutDirty_ = true;
    bool indicesDirty_ = true;
    uint64_t uploadedBytes_ = 0;

    static inline UploadMode uploadMode_ = UploadMode::ChangedRange;
};

}  // namespace dw
