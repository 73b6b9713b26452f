/*
 * Bakes placed primitive shapes into one mesh on the CPU and hands it to the MeshFilter on the
 * same object. Awake goes through Rebuild, which calls Merge, logs numbers that fill no whole
 * place, then swaps the result in. Merge writes each place's transform and its part's colour into
 * the vertices, so later edits to the parts show only after another Rebuild.
 */
#include "engine/render/MeshBatch.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace dw {

MeshBatch::~MeshBatch() = default;

void MeshBatch::Awake() {
    Rebuild();
}

void MeshBatch::Rebuild() {
    size_t leftOver = 0;
    auto merged = Merge(parts, &leftOver);
    if (leftOver > 0)
        Debug::LogError("#Tegrin MeshBatch on " + gameObject()->name() + ": places take " +
                        std::to_string(MeshBatchPart::kPlaceSize) + " numbers each; " +
                        std::to_string(leftOver) + " numbers left over are not drawn");
    merged->SetName(gameObject()->name() + " (Batch)");
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter)
        filter = gameObject()->AddComponent<MeshFilter>();
    filter->SetSharedMesh(merged.get());
    // The filter already points at the new mesh here, so it isn't left on the old one, which this
    // assignment destroys.
    mesh_ = std::move(merged);
}

std::unique_ptr<Mesh> MeshBatch::Merge(const std::vector<MeshBatchPart>& parts, size_t* leftOver) {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    if (leftOver)
        *leftOver = 0;
    for (const MeshBatchPart& part : parts) {
        const Mesh* shape = Primitives::SharedMesh(part.shape);
        const auto& from = shape->vertices();
        const auto& fromNormals = shape->normals();
        const auto& fromUv = shape->uv();
        const auto& shapeTriangles = shape->triangles();
        // Integer division drops an unfinished place: 20 numbers give two places and 2 left over.
        const size_t whole = part.places.size() / MeshBatchPart::kPlaceSize;
        if (leftOver)
            *leftOver += part.places.size() - whole * MeshBatchPart::kPlaceSize;
        for (size_t p = 0; p < whole; ++p) {
            const float* n = part.places.data() + p * MeshBatchPart::kPlaceSize;
            // Applied right to left: scale, rotation, then translation. With scale 2, no rotation
            // and x = 5, a corner at x = 1 lands at 7.
            glm::mat4 place = glm::translate(glm::mat4(1.0f), {n[0], n[1], n[2]}) *
                              glm::mat4_cast(QuatFromEuler({n[3], n[4], n[5]})) *
                              glm::scale(glm::mat4(1.0f), {n[6], n[7], n[8]});
            // Normals go through the inverse transpose, so a stretched shape still shades right.
            glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
            // Taken before this place's vertices are appended, because the shape's own indices
            // count from 0 and must be shifted to them.
            auto base = static_cast<uint32_t>(vertices.size());
            for (size_t i = 0; i < from.size(); ++i) {
                vertices.emplace_back(place * glm::vec4(from[i], 1.0f));
                // Up stands in for a missing normal, so the stream keeps one entry per vertex. A
                // zero-length normal stays as it is, since normalizing would divide by zero.
                glm::vec3 normal = i < fromNormals.size() ? turn * fromNormals[i] : glm::vec3(0, 1, 0);
                normals.push_back(glm::length(normal) > 0.0f ? glm::normalize(normal) : normal);
                uv.push_back(i < fromUv.size() ? fromUv[i] : glm::vec2(0.0f));
                colors.push_back(part.color);
            }
            // A mirroring scale turns the winding inside out; swap two corners to keep fronts outside.
            bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
            for (size_t t = 0; t + 2 < shapeTriangles.size(); t += 3) {
                uint32_t a = shapeTriangles[t], b = shapeTriangles[t + 1], c = shapeTriangles[t + 2];
                if (mirrored)
                    std::swap(b, c);
                triangles.insert(triangles.end(), {base + a, base + b, base + c});
            }
        }
    }
    auto mesh = std::make_unique<Mesh>();
    // Vertices go in before triangles, because SetTriangles drops indices past the vertex count.
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    mesh->SetReadable(false);
    return mesh;
}

}  // namespace dw
