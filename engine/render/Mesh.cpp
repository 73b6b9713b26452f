/*
 * Holds a mesh's vertex streams and triangles in memory and brings its GL buffers up to date with
 * what changed. Setters record a dirty span for each stream; BindForDrawing makes the GL objects
 * when the live context holds none for this mesh, then passes the streams to UploadStream. Normals
 * around moved vertices are put off: RecalculateNormals(moved) lists the vertices, and
 * UpdateDueNormals does the work at the next bind, or before the vertex count or the triangles
 * change. GL is called just from binding and the destructor, so the setters need no context.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/GlContext.h"

namespace dw {

// Keeps one half-open span that covers everything added, gaps included: adding 2..3 and then
// 10..11 gives 2..11.
void Mesh::Range::Add(size_t b, size_t e) {
    if (Empty()) {
        begin = b;
        end = e;
    } else {
        begin = std::min(begin, b);
        end = std::max(end, e);
    }
}

Mesh::~Mesh() {
    if (!GlContext::Owns(glGeneration_))
        return;  // the context that held the buffers is gone, and the buffers with it
    glDeleteBuffers(kStreamCount, buffers_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

std::unique_ptr<Mesh> Mesh::Clone() const {
    // The GL names are not copied, since both destructors would then delete the same buffers.
    auto copy = std::make_unique<Mesh>();
    copy->SetName(name());
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->normalsDue_ = normalsDue_;  // the copy makes them when its normals are needed
    copy->normalDueMark_ = normalDueMark_;
    copy->uv_ = uv_;
    copy->colors_ = colors_;
    copy->triangles_ = triangles_;
    copy->bounds_ = bounds_;
    copy->readable_ = readable_;
    copy->dynamic_ = dynamic_;
    return copy;
}

template <class T>
void Mesh::Assign(std::vector<T>& target, const std::vector<T>& source, Stream stream) {
    if (target.size() != source.size()) {
        target = source;
        dirty_[stream].Add(0, target.size());
        return;
    }
    // Same count: find the span that really differs, which is all the GPU needs to hear about.
    size_t first = 0;
    // Old {1, 2, 3, 4} against new {1, 9, 3, 8} gives first = 1 and last = 4, so three elements
    // are copied, the unchanged 3 among them.
    while (first < source.size() && target[first] == source[first])
        ++first;
    if (first == source.size())
        return;
    size_t last = source.size();
    while (last > first && target[last - 1] == source[last - 1])
        --last;
    std::copy(source.begin() + first, source.begin() + last, target.begin() + first);
    dirty_[stream].Add(first, last);
}

void Mesh::SetVertices(const std::vector<glm::vec3>& vertices) {
    // With an unchanged count the due normals stay due and are later made from the new positions.
    if (vertices.size() != vertices_.size())
        UpdateDueNormals();  // they belong to the vertices going, as if made when asked for
    Assign(vertices_, vertices, kPosition);
}
// The index must be in range. Normals and bounds do not follow the move; the caller asks for them
// with RecalculateNormals(moved) and GrowBounds or RecalculateBounds.
void Mesh::SetVertex(size_t index, const glm::vec3& position) {
    if (vertices_[index] == position)
        return;
    vertices_[index] = position;
    dirty_[kPosition].Add(index, index + 1);
}
void Mesh::SetNormals(const std::vector<glm::vec3>& normals) {
    // The whole set is replaced, and a pending update would later overwrite parts of it.
    DropDueNormals();
    Assign(normals_, normals, kNormal);
}
void Mesh::SetUVs(const std::vector<glm::vec2>& uv) {
    Assign(uv_, uv, kUv);
}
void Mesh::SetColors(const std::vector<Color>& colors) {
    Assign(colors_, colors, kColor);
}
void Mesh::SetColor(size_t index, const Color& color) {
    // Without a colour for each vertex the stream starts again as all white, so the other vertices
    // keep a neutral colour.
    if (colors_.size() != vertices_.size()) {
        colors_.assign(vertices_.size(), Color::White());
        dirty_[kColor].Add(0, colors_.size());
    }
    if (colors_[index] == color)
        return;
    colors_[index] = color;
    dirty_[kColor].Add(index, index + 1);
}

void Mesh::SetTriangles(const std::vector<uint32_t>& triangles) {
    UpdateDueNormals();  // from the triangles they were asked for with
    triangles_.clear();
    triangles_.reserve(triangles.size());
    size_t dropped = 0;
    // An incomplete last triangle is left out: of 7 indices, the triangles at 0 and 3 are read and
    // index 6 is not.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Indices are checked against the vertices present now, so the vertices must be set first.
        // One bad corner drops its whole triangle.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) {
            ++dropped;
            continue;
        }
        triangles_.insert(triangles_.end(), {a, b, c});
    }
    // An empty table never has the vertex count plus one entries, so the next PrepareNormalUpdates
    // builds it again.
    adjacencyStart_.clear();
    if (triangles.size() % 3 != 0)
        Debug::LogError("Mesh \"" + name() + "\": the index count " + std::to_string(triangles.size()) +
                        " is not a multiple of 3; the rest is dropped");
    if (dropped)
        Debug::LogError("Mesh \"" + name() + "\": " + std::to_string(dropped) +
                        " triangles refer to vertices that do not exist and are dropped");
    indicesDirty_ = true;
}

void Mesh::Clear() {
    DropDueNormals();
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    adjacencyStart_.clear();
    for (auto& range : dirty_)
        range = {};
    indicesDirty_ = true;
    bounds_ = {};
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices_.front(), hi = vertices_.front();
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Widens the box by the given corners without visiting the vertices. It never shrinks;
// RecalculateBounds makes it tight again.
void Mesh::GrowBounds(const glm::vec3& lo, const glm::vec3& hi) {
    if (vertices_.empty())
        return;
    bounds_ = Bounds::FromMinMax(glm::min(bounds_.min(), lo), glm::max(bounds_.max(), hi));
}

namespace {
glm::vec3 UnitOr(const glm::vec3& n) {
    float len = glm::length(n);
    // A vertex in no triangle, or whose triangles cancel out or have no area, has a sum near zero;
    // it gets an upward normal instead of a division by zero.
    return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}
}  // namespace

glm::vec3 Mesh::FaceNormal(size_t triangle) const {
    uint32_t a = triangles_[triangle * 3], b = triangles_[triangle * 3 + 1], c = triangles_[triangle * 3 + 2];
    // Counter-clockwise on screen in a left-handed world: the outward normal is (c-a)×(b-a).
    // Its length is twice the area, so big triangles weigh more.
    return glm::cross(vertices_[c] - vertices_[a], vertices_[b] - vertices_[a]);
}

// Adds each triangle's unnormalised normal to its three corners, then scales the sums to unit
// length. Going through SetNormals marks just the span that came out different.
void Mesh::RecalculateNormals() {
    DropDueNormals();
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
    for (size_t t = 0; t < triangles_.size() / 3; ++t) {
        glm::vec3 n = FaceNormal(t);
        for (size_t k = 0; k < 3; ++k)
            normals[triangles_[t * 3 + k]] += n;
    }
    for (auto& n : normals)
        n = UnitOr(n);
    SetNormals(normals);
}

// Readies the tables for UpdateNormalsAround. Each is rebuilt only when its size no longer fits,
// so repeated calls cost little.
void Mesh::PrepareNormalUpdates() {
    const size_t faces = triangles_.size() / 3;
    if (adjacencyStart_.size() != vertices_.size() + 1) {
        adjacencyStart_.assign(vertices_.size() + 1, 0);
        // Counts the triangles at each vertex one slot ahead, then sums them up into start
        // positions. Triangles 0,1,2 and 2,1,3 give the counts 1, 2, 2, 1 and the starts 0, 1, 3,
        // 5, 6, so vertex 2 finds its triangles in adjacency_[3] and adjacency_[4].
        for (uint32_t corner : triangles_)
            ++adjacencyStart_[corner + 1];
        for (size_t v = 0; v < vertices_.size(); ++v)
            adjacencyStart_[v + 1] += adjacencyStart_[v];
        adjacency_.resize(triangles_.size());
        // A second copy of the starts moves forward as slots fill, leaving adjacencyStart_ intact.
        std::vector<uint32_t> fill(adjacencyStart_.begin(), adjacencyStart_.end() - 1);
        for (size_t i = 0; i < triangles_.size(); ++i)
            adjacency_[fill[triangles_[i]]++] = static_cast<uint32_t>(i / 3);
    }
    // UpdateDueNormals passes normalsDue_ itself down to here; preparing it now would clear the
    // list about to be walked.
    if (normalDueMark_.size() != vertices_.size() && normalsDue_.empty())
        PrepareDueNormals();
    if (touchedMark_.size() != vertices_.size()) {
        touchedMark_.assign(vertices_.size(), 0);
        touched_.reserve(vertices_.size());
    }
    if (faceNormals_.size() != faces) {
        faceNormals_.assign(faces, glm::vec3(0.0f));
        faceMark_.assign(faces, 0);
        touchedFaces_.reserve(faces);
    }
}

// Computes nothing yet when normals exist: it lists the vertices once each, by mark, and skips
// indices out of range. Several calls before a draw thus cost one update. Without a normal for
// each vertex there is nothing to patch, so all are made at once.
void Mesh::RecalculateNormals(const std::vector<uint32_t>& moved) {
    if (normals_.size() != vertices_.size()) {
        RecalculateNormals();
        return;
    }
    if (normalDueMark_.size() != vertices_.size())
        PrepareDueNormals();
    for (uint32_t v : moved) {
        if (v < vertices_.size() && !normalDueMark_[v]) {
            normalDueMark_[v] = 1;
            normalsDue_.push_back(v);
        }
    }
}

void Mesh::PrepareDueNormals() {
    DropDueNormals();
    normalDueMark_.assign(vertices_.size(), 0);
    normalsDue_.reserve(vertices_.size());  // a frame of settling dents allocates nothing
}

void Mesh::UpdateDueNormals() {
    if (normalsDue_.empty())
        return;
    UpdateNormalsAround(normalsDue_);
    // Must come after the update, which reads this same list by reference.
    DropDueNormals();
}

// Resets the marks of the listed vertices alone, so the cost follows the number due and not the
// mesh's size.
void Mesh::DropDueNormals() {
    for (uint32_t v : normalsDue_)
        normalDueMark_[v] = 0;
    normalsDue_.clear();
}

void Mesh::UpdateNormalsAround(const std::vector<uint32_t>& moved) {
    PrepareNormalUpdates();
    // A moved vertex tilts its triangles, and with them the normals of all their corners. Each
    // corner is listed once, found by a per-vertex mark: a frame of settling dents sorts nothing.
    std::vector<uint32_t>& touched = touched_;
    touched.clear();
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t v : moved) {
        if (v >= vertices_.size())
            continue;
        for (uint32_t i = adjacencyStart_[v]; i < adjacencyStart_[v + 1]; ++i) {
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t corner = triangles_[adjacency_[i] * 3 + k];
                if (touchedMark_[corner])
                    continue;
                touchedMark_[corner] = 1;
                touched.push_back(corner);
                lo = std::min(lo, corner);
                hi = std::max(hi, corner);
            }
        }
    }
    // A triangle's normal is computed once however many of its corners are touched.
    touchedFaces_.clear();
    // A corner's normal sums all its triangles, including those that no moved vertex belongs to,
    // so it matches what a full recalculation gives.
    for (uint32_t v : touched) {
        glm::vec3 n(0.0f);
        for (uint32_t i = adjacencyStart_[v]; i < adjacencyStart_[v + 1]; ++i) {
            const uint32_t face = adjacency_[i];
            if (!faceMark_[face]) {
                faceMark_[face] = 1;
                faceNormals_[face] = FaceNormal(face);
                touchedFaces_.push_back(face);
            }
            n += faceNormals_[face];
        }
        normals_[v] = UnitOr(n);
        touchedMark_[v] = 0;
    }
    // Corners share faces, so these marks can be cleared only after the last corner; the next call
    // needs them all at zero.
    for (uint32_t face : touchedFaces_)
        faceMark_[face] = 0;
    // The highest index is inclusive and the span's end is not: corners 4, 9 and 6 mark 4..10.
    if (!touched.empty())
        dirty_[kNormal].Add(lo, hi + 1);
}

// Brings one stream's buffer up to date and clears its dirty span. The mesh's vertex array must be
// bound already, because the attribute calls record their state in it.
void Mesh::UploadStream(Stream stream, const void* data, size_t elementSize, size_t count) {
    Range& range = dirty_[stream];
    // A new count or a new context needs fresh storage and attribute setup; otherwise an empty
    // span means there is nothing to send.
    bool remake = bufferCounts_[stream] != count || layoutDirty_;
    if (!remake && range.Empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[stream]);
    if (remake) {
        GLenum usage =
            dynamic_ && (stream == kPosition || stream == kNormal) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * elementSize), data, usage);
        uploadedBytes_ += count * elementSize;
        bufferCounts_[stream] = count;
        static constexpr GLint kComponents[kStreamCount] = {3, 3, 2, 4};
        if (count > 0) {
            glVertexAttribPointer(stream, kComponents[stream], GL_FLOAT, GL_FALSE, 0, nullptr);
            glEnableVertexAttribArray(stream);
        } else {
            glDisableVertexAttribArray(stream);  // the constant attribute value is used instead
        }
    } else if (uploadMode_ == UploadMode::WholeBuffer) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * elementSize), data);
        uploadedBytes_ += count * elementSize;
    } else {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Span 1..4 of the positions, at 12 bytes each, sends 36 bytes from offset 12.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(range.begin * elementSize),
                        static_cast<GLsizeiptr>((range.end - range.begin) * elementSize),
                        bytes + range.begin * elementSize);
        uploadedBytes_ += (range.end - range.begin) * elementSize;
    }
    range = {};
}

bool Mesh::BindForDrawing() {
    if (!GlContext::Alive() || vertices_.empty() || triangles_.empty())
        return false;
    // Names from an earlier context are overwritten without being deleted, as they went with that
    // context.
    if (!GlContext::Owns(glGeneration_)) {
        glGeneration_ = GlContext::Generation();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(kStreamCount, buffers_);
        glGenBuffers(1, &indexBuffer_);
        // No stream can have this count, so each one is remade in the new context, including those
        // with no elements.
        std::fill(std::begin(bufferCounts_), std::end(bufferCounts_), static_cast<size_t>(-1));
        layoutDirty_ = indicesDirty_ = true;
    }
    // Bound before any upload, because the index buffer binding is also kept in the vertex array
    // and would otherwise land in another mesh's.
    glBindVertexArray(vao_);
    // Runs before the streams are sent so that the new normals are in this upload.
    UpdateDueNormals();
    // A stream shorter than the positions is treated as missing rather than read past its end.
    size_t n = vertices_.size();
    auto countOf = [n](size_t size) { return size == n ? size : 0; };
    UploadStream(kPosition, vertices_.data(), sizeof(glm::vec3), n);
    UploadStream(kNormal, normals_.data(), sizeof(glm::vec3), countOf(normals_.size()));
    UploadStream(kUv, uv_.data(), sizeof(glm::vec2), countOf(uv_.size()));
    UploadStream(kColor, colors_.data(), sizeof(Color), countOf(colors_.size()));
    layoutDirty_ = false;
    if (indicesDirty_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(uint32_t)),
                     triangles_.data(), GL_STATIC_DRAW);
        uploadedBytes_ += triangles_.size() * sizeof(uint32_t);
        indicesDirty_ = false;
    }
    // These serve streams whose array is disabled: an upward normal, zero coordinates and white.
    // They belong to the context and not to the vertex array, so they are set at each bind.
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib2f(kUv, 0, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    return true;
}

}  // namespace dw
