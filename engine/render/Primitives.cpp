/*
 * Generates the built-in shapes as plain vertex, normal, UV and index arrays, then turns them into
 * Mesh objects. Flat faces come from one grid routine and round shapes from a ring routine, while
 * the cylinder lays out its own side and caps. The public functions combine these pieces, and the
 * rounded box also welds its six grids and reshapes them. Shared meshes are kept in Resources
 * under a name made from the shape, and new primitive objects use them.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace dw {

namespace {

// Welding key of a grid point (its coordinates in tenths of a millimetre).
struct GridPointHash {
    // Coordinates pass through uint32_t so that negative ones widen with zero bits. The
    // multiplication binds tighter than the xor, so each step scrambles the earlier coordinates
    // before the next is mixed in; the last shift folds high bits into the low ones.
    size_t operator()(const glm::ivec3& p) const {
        uint64_t h = static_cast<uint32_t>(p.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.z);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Geometry under construction. The vertices, normals and uv arrays run in parallel, one entry per
// vertex, and three consecutive entries of triangles form one triangle.
struct MeshData {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> triangles;

    std::unique_ptr<Mesh> Build(const std::string& name) const {
        auto mesh = std::make_unique<Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(vertices);
        mesh->SetNormals(normals);
        mesh->SetUVs(uv);
        mesh->SetTriangles(triangles);
        mesh->RecalculateBounds();
        return mesh;
    }
    // For convex shapes around the origin: turn every triangle so it faces away from the centre.
    void OrientOutward() {
        // The cross product takes c before b, so it points out of the side this engine treats as
        // the front. A negative dot product with the triangle's middle means it points at the
        // origin, and swapping two corners reverses it. This fails for shapes that are not convex
        // or do not surround the origin.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            glm::vec3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]],
                      c = vertices[triangles[i + 2]];
            glm::vec3 facing = glm::cross(c - a, b - a);
            if (glm::dot(facing, (a + b + c) / 3.0f) < 0)
                std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
};

// Index of the axis that a signed unit axis vector lies along: (-1, 0, 0) gives 0 and (0, 0, 1)
// gives 2. It lets a direction look up its entry in half and segments whatever its sign.
int AxisOf(const glm::vec3& v) {
    glm::vec3 a = glm::abs(v);
    return a.x > 0.5f ? 0 : (a.y > 0.5f ? 1 : 2);
}

// One face as a grid: seen from outside, u runs right and v up, so cells wind counter-clockwise.
void AddGridFace(MeshData& m, const glm::vec3& normal, const glm::vec3& up, const glm::vec3& half,
                 const glm::ivec3& segments) {
    // This order of the product gives the viewer's right-hand side in a left-handed world: normal
    // (0, 0, -1) with up (0, 1, 0) gives (1, 0, 0).
    glm::vec3 right = glm::cross(normal, up);
    int su = std::max(1, segments[AxisOf(right)]), sv = std::max(1, segments[AxisOf(up)]);
    float hu = half[AxisOf(right)], hv = half[AxisOf(up)], hn = half[AxisOf(normal)];
    // Faces are appended to the same arrays, so indices have to start after the vertices already
    // there.
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= sv; ++j) {
        for (int i = 0; i <= su; ++i) {
            float fu = static_cast<float>(i) / su, fv = static_cast<float>(j) / sv;
            // Maps 0..1 to -1..1 before scaling. With 10 cells and a half size of 5, i = 3 gives
            // fu = 0.3 and a position of 5 * -0.4 = -2.
            m.vertices.push_back(normal * hn + right * (hu * (2 * fu - 1)) + up * (hv * (2 * fv - 1)));
            m.normals.push_back(normal);
            m.uv.emplace_back(fu, fv);
        }
    }
    // A row holds su + 1 points, one more than its cells: with su = 10, at(2, 1) is base + 13.
    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (su + 1) + i); };
    for (int j = 0; j < sv; ++j) {
        for (int i = 0; i < su; ++i)
            m.triangles.insert(m.triangles.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                                   at(i + 1, j + 1), at(i, j + 1)});
    }
}

// Rings of latitude joined into a closed shape; each ring is (y offset, angle from the bottom).
MeshData Revolve(const std::vector<std::pair<float, float>>& rings, float radius, int slices) {
    MeshData m;
    for (size_t r = 0; r < rings.size(); ++r) {
        auto [offset, theta] = rings[r];
        // The last point of a ring repeats the first in place but has u = 1 instead of 0; sharing
        // one vertex would squeeze the whole texture backwards into the last slice.
        for (int s = 0; s <= slices; ++s) {
            float phi = glm::two_pi<float>() * s / slices;
            // Theta 0 points straight down, a quarter turn gives the widest circle and a half turn
            // points straight up.
            glm::vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
            m.vertices.push_back(n * radius + glm::vec3(0, offset, 0));
            m.normals.push_back(n);
            // Dividing by the ring count less one needs at least two rings.
            m.uv.emplace_back(static_cast<float>(s) / slices, static_cast<float>(r) / (rings.size() - 1));
        }
    }
    auto at = [slices](size_t r, int s) { return static_cast<uint32_t>(r * (slices + 1) + s); };
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < slices; ++s) {
            m.triangles.insert(m.triangles.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1)});
            m.triangles.insert(m.triangles.end(), {at(r, s), at(r + 1, s + 1), at(r, s + 1)});
        }
    }
    // The cells above are wound without regard to the side they face, so this call settles it. At
    // a pole the ring shrinks to a point and one triangle of each cell has practically no area.
    m.OrientOutward();
    return m;
}

MeshData Sphere() {
    const int stacks = 16;
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= stacks; ++i)
        rings.emplace_back(0.0f, glm::pi<float>() * i / stacks);
    // 17 rings of 25 points make 425 vertices.
    return Revolve(rings, 0.5f, 24);
}

MeshData Capsule() {
    const int half = 8;
    std::vector<std::pair<float, float>> rings;
    // Bottom half, from the pole to the widest circle, shifted down by 0.5. The pole ends at -0.5
    // - 0.5 = -1.
    for (int i = 0; i <= half; ++i)
        rings.emplace_back(-0.5f, glm::half_pi<float>() * i / half);
    // The top half starts with the widest circle again, now at +0.5. Joining the two equal circles
    // forms the straight side, so no separate tube is needed.
    for (int i = 0; i <= half; ++i)
        rings.emplace_back(0.5f, glm::half_pi<float>() + glm::half_pi<float>() * i / half);
    return Revolve(rings, 0.5f, 24);
}

MeshData Cylinder() {
    const int slices = 24;
    MeshData m;
    for (int s = 0; s <= slices; ++s) {
        float phi = glm::two_pi<float>() * s / slices;
        glm::vec3 n(std::cos(phi), 0, std::sin(phi));
        for (float y : {-1.0f, 1.0f}) {
            m.vertices.push_back(n * 0.5f + glm::vec3(0, y, 0));
            m.normals.push_back(n);
            m.uv.emplace_back(static_cast<float>(s) / slices, y > 0 ? 1.0f : 0.0f);
        }
    }
    for (int s = 0; s < slices; ++s) {
        // Side vertices come in pairs, bottom then top, so slice s starts at index 2s and its
        // neighbour at 2s + 2.
        auto b = static_cast<uint32_t>(s * 2);
        m.triangles.insert(m.triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    for (float y : {-1.0f, 1.0f}) {
        // Caps get vertices of their own because their normals point along y, while the side's
        // point outward; sharing them would blur the rim.
        auto center = static_cast<uint32_t>(m.vertices.size());
        m.vertices.emplace_back(0, y, 0);
        m.normals.emplace_back(0, y, 0);
        m.uv.emplace_back(0.5f, 0.5f);
        for (int s = 0; s <= slices; ++s) {
            float phi = glm::two_pi<float>() * s / slices;
            m.vertices.emplace_back(std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f);
            m.normals.emplace_back(0, y, 0);
            m.uv.emplace_back(0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f);
        }
        for (int s = 0; s < slices; ++s)
            m.triangles.insert(m.triangles.end(), {center, center + 1 + s, center + 2 + s});
    }
    // Both caps are wound the same way above, so one of them has to be turned here.
    m.OrientOutward();
    return m;
}

}  // namespace

std::unique_ptr<Mesh> Primitives::SubdividedBox(const glm::vec3& size, const glm::ivec3& segments) {
    MeshData m;
    // The sign of the size is dropped, as a negative half size would turn the faces inside out.
    glm::vec3 half = glm::abs(size) * 0.5f;
    glm::ivec3 segs = glm::max(segments, glm::ivec3(1));
    AddGridFace(m, {1, 0, 0}, {0, 1, 0}, half, segs);
    AddGridFace(m, {-1, 0, 0}, {0, 1, 0}, half, segs);
    // The top and bottom need z as their up direction, because y is already their normal.
    AddGridFace(m, {0, 1, 0}, {0, 0, 1}, half, segs);
    AddGridFace(m, {0, -1, 0}, {0, 0, 1}, half, segs);
    AddGridFace(m, {0, 0, 1}, {0, 1, 0}, half, segs);
    AddGridFace(m, {0, 0, -1}, {0, 1, 0}, half, segs);
    return m.Build("SubdividedBox");
}

// Builds six separate face grids, merges points that coincide, moves each merged point onto the
// rounded surface and finally narrows it by height. Triangles keep the grids' winding and are only
// renumbered.
std::unique_ptr<Mesh> Primitives::RoundedBox(const glm::vec3& size, const glm::ivec3& segments, float radius,
                                             float taper) {
    MeshData grid;
    glm::vec3 half = glm::abs(size) * 0.5f;
    glm::ivec3 segs = glm::max(segments, glm::ivec3(1));
    for (const auto& [normal, up] : {std::pair<glm::vec3, glm::vec3>{{1, 0, 0}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 1, 0}},
                                     {{0, 1, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {0, 0, 1}},
                                     {{0, 0, 1}, {0, 1, 0}},
                                     {{0, 0, -1}, {0, 1, 0}}})
        AddGridFace(grid, normal, up, half, segs);
    // Keeps the inner box from getting a negative size, which the clamp to -inner..inner below
    // relies on.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    taper = std::clamp(taper, 0.0f, 0.9f);
    const glm::vec3 inner = half - glm::vec3(radius);
    // Faces meet in shared vertices, so a dent across an edge stays one smooth surface.
    MeshData m;
    std::unordered_map<glm::ivec3, uint32_t, GridPointHash> welded;
    welded.reserve(grid.vertices.size());
    std::vector<uint32_t> remap(grid.vertices.size());
    m.vertices.reserve(grid.vertices.size());
    m.normals.reserve(grid.vertices.size());
    m.uv.reserve(grid.vertices.size());
    for (size_t i = 0; i < grid.vertices.size(); ++i) {
        glm::vec3 p = grid.vertices[i];
        // Neighbouring faces compute the same edge point by different sums, so the float values
        // may differ in their last bits. Rounding makes them meet: 0.5 becomes 5000 on either
        // face.
        const glm::ivec3 key(static_cast<int>(std::lround(p.x * 1e4f)),
                             static_cast<int>(std::lround(p.y * 1e4f)),
                             static_cast<int>(std::lround(p.z * 1e4f)));
        // The value offered is the index the next vertex will get. For a point already known, the
        // earlier index comes back, and the first face's UV and fallback normal stand.
        auto [it, added] = welded.try_emplace(key, static_cast<uint32_t>(m.vertices.size()));
        remap[i] = it->second;
        if (!added)
            continue;
        // Each point is pulled onto the rounded shell around the inner box; the top narrows by `taper`.
        glm::vec3 core = glm::clamp(p, -inner, inner);
        // Half sizes of 1 and radius 0.2 put the corner (1, 1, 1) over core (0.8, 0.8, 0.8). The
        // offset is normalised to about 0.577 per axis, so the corner moves to about 0.915 per
        // axis.
        glm::vec3 out = p - core;
        float length = glm::length(out);
        // With radius 0 the point lies on the inner box and has no offset to normalise, so the
        // face's normal is used.
        glm::vec3 normal = length > 1e-6f ? out / length : grid.normals[i];
        glm::vec3 shell = core + normal * radius;
        // Runs from 1 at the bottom to 1 - taper at the top: taper 0.3 gives 1, 0.85 at mid-height
        // and 0.7.
        float narrowing = 1.0f - taper * (shell.y / std::max(half.y, 1e-6f) * 0.5f + 0.5f);
        m.vertices.push_back({shell.x * narrowing, shell.y, shell.z * narrowing});
        m.normals.push_back(normal);
        m.uv.push_back(grid.uv[i]);
    }
    m.triangles.reserve(grid.triangles.size());
    for (uint32_t index : grid.triangles)
        m.triangles.push_back(remap[index]);
    auto mesh = m.Build("RoundedBox");
    if (taper > 0)
        mesh->RecalculateNormals();  // the sloped sides lean inward
    return mesh;
}

std::unique_ptr<Mesh> Primitives::CreateMesh(PrimitiveType type) {
    std::string name(EnumToName(type));
    switch (type) {
        case PrimitiveType::Cube: {
            auto mesh = SubdividedBox(glm::vec3(1.0f), glm::ivec3(1));
            mesh->SetName(name);
            return mesh;
        }
        case PrimitiveType::Sphere:
            return Sphere().Build(name);
        case PrimitiveType::Capsule:
            return Capsule().Build(name);
        case PrimitiveType::Cylinder:
            return Cylinder().Build(name);
        case PrimitiveType::Plane: {
            MeshData m;
            // The zero half height puts the grid at y = 0. Its 10 by 10 cells have 121 vertices.
            AddGridFace(m, {0, 1, 0}, {0, 0, 1}, {5, 0, 5}, {10, 1, 10});
            return m.Build(name);
        }
        case PrimitiveType::Quad: {
            MeshData m;
            AddGridFace(m, {0, 0, -1}, {0, 1, 0}, {0.5f, 0.5f, 0}, {1, 1, 1});
            return m.Build(name);
        }
    }
    return nullptr;
}

Mesh* Primitives::SharedMesh(PrimitiveType type) {
    std::string path = "builtin/" + std::string(EnumToName(type));
    // The mesh is built on the first request for a shape; later requests get the one stored under
    // this path.
    if (Resources::IsLoaded(path))
        return Resources::Load<Mesh>(path);
    return static_cast<Mesh*>(Resources::Add(path, CreateMesh(type)));
}

GameObject* Primitives::CreatePrimitive(PrimitiveType type) {
    GameObject* go = GameObject::Create(std::string(EnumToName(type)));
    go->AddComponent<MeshFilter>()->SetSharedMesh(SharedMesh(type));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Default());
    // Raised last, so listeners find the mesh and the renderer already attached.
    PrimitiveCreated().Invoke(go, type);
    return go;
}

Event<GameObject*, PrimitiveType>& Primitives::PrimitiveCreated() {
    // Created on first use, so a listener may subscribe during static initialisation without
    // depending on the order of source files.
    static Event<GameObject*, PrimitiveType> event;
    return event;
}

}  // namespace dw
