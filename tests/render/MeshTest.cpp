/*
 * Builds meshes from the primitive generators, edits them through Mesh and checks the resulting
 * geometry without drawing anything. The first tests look at winding, vertex counts and closed
 * surfaces; the middle ones move vertices and then ask for new bounds or normals. Where only some
 * normals are updated, a full recalculation of the same vertices serves as the reference, and the
 * two must match exactly. The last tests cover index lists with bad entries and how MeshFilter
 * separates an object's own mesh from the shared one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Instantiate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

using MeshTest = EngineFixture;

// Front faces wind counter-clockwise on screen; the stored normals must agree with that winding
// and point away from the shape's centre, or the renderer culls and lights the wrong side.
TEST_F(MeshTest, PrimitivesWindOutwardAndMatchTheirNormals) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto mesh = Primitives::CreateMesh(type);
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        ASSERT_EQ(n.size(), v.size());
        ASSERT_FALSE(t.empty());
        int wrong = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            // The operands run third corner first, which flips the usual cross product. For
            // corners (0,0,0), (1,0,0), (0,1,0) the result is (0,0,-1), towards a viewer on the -z
            // side, who sees those corners run counter-clockwise with x to the right and y up.
            glm::vec3 facing = glm::cross(v[t[i + 2]] - v[t[i]], v[t[i + 1]] - v[t[i]]);
            if (glm::length(facing) < 1e-8f)
                continue;  // the sphere's poles
            // Only the normal at the triangle's first corner is compared. A normal lying exactly
            // in the triangle's plane gives 0 and counts as wrong too.
            if (glm::dot(facing, n[t[i]]) <= 0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << EnumToName(type);
    }
    EXPECT_EQ(Primitives::CreateMesh(PrimitiveType::Cube)->bounds().size(), glm::vec3(1.0f));
    EXPECT_EQ(Primitives::CreateMesh(PrimitiveType::Cylinder)->bounds().size(), glm::vec3(1, 2, 1));
    EXPECT_EQ(Primitives::CreateMesh(PrimitiveType::Plane)->bounds().size(), glm::vec3(10, 0, 10));
}

TEST_F(MeshTest, SubdividedBoxHasAGridPerFace) {
    auto box = Primitives::SubdividedBox({2, 1, 4}, {4, 2, 8});
    // Faces: ±x 8×2 cells, ±y 4×8, ±z 4×2; each face has (a+1)(b+1) vertices and 2ab triangles.
    EXPECT_EQ(box->vertexCount(), 2 * (9 * 3) + 2 * (5 * 9) + 2 * (5 * 3));
    // One face of each pair has 16, 32 and 8 cells, 56 together. One factor 2 adds the opposite
    // faces and the other the two triangles per cell, so 224 triangles are expected.
    EXPECT_EQ(box->triangles().size() / 3, size_t(2 * 2 * (16 + 32 + 8)));
    EXPECT_EQ(box->bounds().size(), glm::vec3(2, 1, 4));
}

TEST_F(MeshTest, RecalculateNormalsAndBoundsFollowDentedVertices) {
    auto box = Primitives::SubdividedBox({1, 1, 1}, {2, 2, 2});
    std::vector<glm::vec3> v = box->vertices();
    // Every normal is first set to +z, so the check below cannot pass on the normals the generator
    // supplied: on the -z face, for one, they point inward.
    std::vector<glm::vec3> wrong(v.size(), glm::vec3(0, 0, 1));
    box->SetNormals(wrong);
    box->RecalculateNormals();
    // The box is centred on the origin, so a vertex's own position points outward and can stand in
    // for the expected direction.
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_GT(glm::dot(box->normals()[i], v[i]), 0) << "vertex " << i;
    for (auto& p : v) {
        // Two segments over a height of 1 put vertices at y = -0.5, 0 and 0.5, so only the top row
        // passes 0.4. It rises to 1.5 while the bottom stays at -0.5.
        if (p.y > 0.4f)
            p.y += 1.0f;
    }
    box->SetVertices(v);
    box->RecalculateBounds();
    EXPECT_FLOAT_EQ(box->bounds().max().y, 1.5f);
    EXPECT_FLOAT_EQ(box->bounds().min().y, -0.5f);
}

TEST_F(MeshTest, RoundedBoxIsOneClosedOutwardShellInsideItsSize) {
    auto box = Primitives::RoundedBox({2, 1, 4}, {8, 4, 16}, 0.2f, 0.2f);
    const auto& v = box->vertices();
    const auto& t = box->triangles();
    // Welded faces: every edge is shared by exactly two triangles, so no seam can open.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    // Neighbouring triangles run along their common edge in opposite directions. Ordering the two
    // indices with minmax gives both the same key, and the modulo closes the loop from the third
    // corner back to the first.
    for (size_t i = 0; i < t.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[std::minmax(t[i + k], t[i + (k + 1) % 3])];
    // A count of 1 would be an open border, as where two faces meet with separate vertices; more
    // than 2 would mean surfaces meeting along one edge.
    for (const auto& [edge, count] : edges)
        ASSERT_EQ(count, 2) << edge.first << "-" << edge.second;
    // 8, 4 and 16 segments give 9 x 5 x 17 = 765 grid points, of which 7 x 3 x 15 = 315 lie
    // inside, leaving 450 on the surface.
    EXPECT_EQ(box->vertexCount(), 9 * 5 * 17 - 7 * 3 * 15) << "the grid points on the surface, once each";
    int inward = 0;
    // The first corner's position is the outward direction here. A triangle without area gives 0
    // and is counted as well, so collapsed triangles at the rounded corners would fail the test.
    for (size_t i = 0; i < t.size(); i += 3)
        inward += glm::dot(glm::cross(v[t[i + 2]] - v[t[i]], v[t[i + 1]] - v[t[i]]), v[t[i]]) <= 0;
    EXPECT_EQ(inward, 0);
    auto upright = Primitives::RoundedBox({2, 1, 4}, {8, 4, 16}, 0.2f);
    EXPECT_NEAR(glm::distance(upright->bounds().size(), glm::vec3(2, 1, 4)), 0.0f, 1e-5f);
    // Measures the largest distance from the middle in x among the vertices at roof height, which
    // is y = 0.5 for a box 1 high; 0.499 leaves room for rounding.
    auto roofHalfWidth = [](const Mesh& mesh) {
        float widest = 0;
        for (const auto& p : mesh.vertices())
            if (p.y > 0.499f)
                widest = std::max(widest, std::abs(p.x));
        return widest;
    };
    // The boxes differ only in the last argument, 0.2 against the default, so the tapered roof
    // must be 1 - 0.2 = 0.8 times as wide.
    EXPECT_NEAR(roofHalfWidth(*box), 0.8f * roofHalfWidth(*upright), 1e-5f) << "the top narrows by the taper";
}

TEST_F(MeshTest, NormalsOfMovedVerticesMatchAFullRecalculationAndOnlyTheyChange) {
    auto box = Primitives::RoundedBox({2, 1, 3}, {10, 5, 15}, 0.15f);
    box->RecalculateNormals();
    std::vector<glm::vec3> v = box->vertices();
    std::vector<uint32_t> moved;
    for (uint32_t i = 0; i < v.size(); ++i) {
        if (glm::distance(v[i], glm::vec3(1, 0, 0.4f)) < 0.45f) {
            // The dent is deepest at its centre, 0.2 x 0.45 = 0.09, and fades to nothing at
            // distance 0.45, so it meets the untouched surface without a step.
            v[i].x -= 0.2f * (0.45f - glm::distance(v[i], glm::vec3(1, 0, 0.4f)));
            moved.push_back(i);
        }
    }
    // Guards the test itself: with hardly any vertices in reach of the dent, the comparisons below
    // would prove little.
    ASSERT_GT(moved.size(), 4u);
    box->SetVertices(v);
    // The normals are copied, here and after the partial update, because later recalculations
    // overwrite the mesh's own. This copy must come after SetVertices and before the partial
    // update to show what that update alone changed.
    const std::vector<glm::vec3> before = box->normals();
    box->RecalculateNormals(moved);
    const std::vector<glm::vec3> partial = box->normals();
    box->RecalculateNormals();
    int changed = 0, farChanged = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // Equality is exact, with no tolerance: a partial update has to give the very values a
        // full one gives.
        EXPECT_EQ(partial[i], box->normals()[i]) << "vertex " << i;
        if (partial[i] != before[i]) {
            ++changed;
            // Vertices just outside the dent may change, as they share triangles with moved ones.
            // The limit of 0.7 leaves 0.25 beyond the dent's radius for them, a little more than
            // one grid cell of 0.2.
            farChanged += glm::distance(v[i], glm::vec3(1, 0, 0.4f)) > 0.7f;
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(farChanged, 0) << "the rest of the panel keeps its normals";
}

// Partial normal updates wait until the normals are read; whatever happens to the mesh in
// between, what is read must be the normals of the mesh as it then is (or as it was asked for,
// where the vertices or triangles are replaced), and normals set by hand must stay.
TEST_F(MeshTest, NormalsAskedForAreThoseOfTheMeshWhenRead) {
    const glm::vec3 dentAt(1, 0, 0.4f);
    struct Case {
        const char* name;
        // Runs after the update was asked for; returns the mesh to read the normals of.
        std::function<Mesh*(Mesh&, std::unique_ptr<Mesh>&)> then;
        // The normals expected: those of `exact` fully recalculated, unless set by hand.
        std::function<void(Mesh&)> exact;
    };
    const Case cases[] = {
        {"read at once", [](Mesh& m, auto&) { return &m; }, [](Mesh&) {}},
        {"the dent moves on before the read",
         [&](Mesh& m, auto&) {
             // The distance is measured from where the first dent left the vertices. The matching
             // step for `exact` starts from the same positions and applies the same test, so both
             // meshes end with identical vertices.
             for (int i = 0; i < m.vertexCount(); ++i) {
                 if (glm::distance(m.vertices()[i], dentAt) < 0.45f)
                     m.SetVertex(i, m.vertices()[i] - glm::vec3(0.05f, 0, 0));
             }
             return &m;
         },
         [&](Mesh& e) {
             for (int i = 0; i < e.vertexCount(); ++i) {
                 if (glm::distance(e.vertices()[i], dentAt) < 0.45f)
                     e.SetVertex(i, e.vertices()[i] - glm::vec3(0.05f, 0, 0));
             }
         }},
        {"cloned", [](Mesh& m, std::unique_ptr<Mesh>& copy) { return (copy = m.Clone()).get(); },
         [](Mesh&) {}},
        {"triangles replaced by the same",
         [](Mesh& m, auto&) {
             // Passes a separate copy of the indices, so the triangles are set anew with equal
             // values while the update is still waiting.
             m.SetTriangles(std::vector<uint32_t>(m.triangles()));
             return &m;
         },
         [](Mesh&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = Primitives::RoundedBox({2, 1, 3}, {10, 5, 15}, 0.15f);
        box->RecalculateNormals();
        std::vector<uint32_t> moved;
        for (uint32_t i = 0; i < static_cast<uint32_t>(box->vertexCount()); ++i) {
            if (glm::distance(box->vertices()[i], dentAt) < 0.45f) {
                box->SetVertex(i, box->vertices()[i] - glm::vec3(0.1f, 0, 0));
                moved.push_back(i);
            }
        }
        ASSERT_GT(moved.size(), 4u);
        // The reference is cloned after the vertices have moved but before the partial update is
        // asked for, so it has the same shape and no update waiting.
        auto exact = box->Clone();
        box->RecalculateNormals(moved);
        // Owns the clone in the "cloned" case. It must outlive `read`, which then points into it.
        std::unique_ptr<Mesh> copy;
        Mesh* read = c.then(*box, copy);
        c.exact(*exact);
        exact->RecalculateNormals();
        EXPECT_EQ(read->normals(), exact->normals());
    }
    auto box = Primitives::RoundedBox({2, 1, 3}, {10, 5, 15}, 0.15f);
    // Leaves an update waiting for three vertices. Were it still carried out after SetNormals,
    // their normals would no longer equal the ones set by hand.
    box->RecalculateNormals({0, 1, 2});
    std::vector<glm::vec3> set(box->vertexCount(), glm::vec3(0, 0, 1));
    box->SetNormals(set);
    EXPECT_EQ(box->normals(), set) << "normals set by hand replace the update asked for";
}

TEST_F(MeshTest, TrianglesOutsideTheVerticesAreDropped) {
    ExpectError("refer to vertices that do not exist");
    ExpectError("not a multiple of 3");
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Seven indices: (0, 1, 2) is valid, (0, 1, 7) names vertex 7 where only 0 to 2 exist, and the
    // final 2 is left over. Only the first triangle stays.
    mesh.SetTriangles({0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(ErrorCount("do not exist"), 1);
}

TEST_F(MeshTest, CopiesOfAnObjectDentTheirOwnMesh) {
    GameObject* original = Make("Panel");
    auto* filter = original->AddComponent<MeshFilter>();
    filter->SetSharedMesh(Primitives::SharedMesh(PrimitiveType::Cube));
    original->AddComponent<MeshRenderer>();
    // The first call to mesh() gives the object a mesh of its own in place of the shared cube;
    // later calls return that same one.
    Mesh* own = filter->mesh();
    EXPECT_NE(own, Primitives::SharedMesh(PrimitiveType::Cube));
    EXPECT_EQ(filter->mesh(), own) << "made once";
    std::vector<glm::vec3> dented = own->vertices();
    dented[0] += glm::vec3(0, 1, 0);
    own->SetVertices(dented);

    GameObject* copy = Instantiate(original);
    // Reads through sharedMesh(), since mesh() could make an own mesh on the spot and hide that
    // the copy was still sharing.
    Mesh* copyMesh = copy->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(copyMesh, nullptr);
    EXPECT_NE(copyMesh, own) << "the copy does not share the original's own mesh";
    EXPECT_EQ(copyMesh->vertices()[0], dented[0]) << "it keeps the dents it was copied with";
    // The original goes at once, without waiting for a frame, so the next check shows that the
    // copy's mesh does not depend on it.
    Object::DestroyImmediate(original);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh(), copyMesh);
    EXPECT_EQ(Primitives::SharedMesh(PrimitiveType::Cube)->vertices()[0], glm::vec3(0.5f, -0.5f, -0.5f))
        << "the shared mesh is never dented";
}

}  // namespace
}  // namespace dw::test
