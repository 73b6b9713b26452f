#include <gtest/gtest.h>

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
            glm::vec3 facing = glm::cross(v[t[i + 2]] - v[t[i]], v[t[i + 1]] - v[t[i]]);
            if (glm::length(facing) < 1e-8f)
                continue;  // the sphere's poles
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
    EXPECT_EQ(box->triangles().size() / 3, size_t(2 * 2 * (16 + 32 + 8)));
    EXPECT_EQ(box->bounds().size(), glm::vec3(2, 1, 4));
}

TEST_F(MeshTest, RecalculateNormalsAndBoundsFollowDentedVertices) {
    auto box = Primitives::SubdividedBox({1, 1, 1}, {2, 2, 2});
    std::vector<glm::vec3> v = box->vertices();
    std::vector<glm::vec3> wrong(v.size(), glm::vec3(0, 0, 1));
    box->SetNormals(wrong);
    box->RecalculateNormals();
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_GT(glm::dot(box->normals()[i], v[i]), 0) << "vertex " << i;
    for (auto& p : v) {
        if (p.y > 0.4f)
            p.y += 1.0f;
    }
    box->SetVertices(v);
    box->RecalculateBounds();
    EXPECT_FLOAT_EQ(box->bounds().max().y, 1.5f);
    EXPECT_FLOAT_EQ(box->bounds().min().y, -0.5f);
}

TEST_F(MeshTest, TrianglesOutsideTheVerticesAreDropped) {
    ExpectError("refer to vertices that do not exist");
    ExpectError("not a multiple of 3");
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(ErrorCount("do not exist"), 1);
}

TEST_F(MeshTest, CopiesOfAnObjectDentTheirOwnMesh) {
    GameObject* original = Make("Panel");
    auto* filter = original->AddComponent<MeshFilter>();
    filter->SetSharedMesh(Primitives::SharedMesh(PrimitiveType::Cube));
    original->AddComponent<MeshRenderer>();
    Mesh* own = filter->mesh();
    EXPECT_NE(own, Primitives::SharedMesh(PrimitiveType::Cube));
    EXPECT_EQ(filter->mesh(), own) << "made once";
    std::vector<glm::vec3> dented = own->vertices();
    dented[0] += glm::vec3(0, 1, 0);
    own->SetVertices(dented);

    GameObject* copy = Instantiate(original);
    Mesh* copyMesh = copy->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(copyMesh, nullptr);
    EXPECT_NE(copyMesh, own) << "the copy does not share the original's own mesh";
    EXPECT_EQ(copyMesh->vertices()[0], dented[0]) << "it keeps the dents it was copied with";
    Object::DestroyImmediate(original);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh(), copyMesh);
    EXPECT_EQ(Primitives::SharedMesh(PrimitiveType::Cube)->vertices()[0], glm::vec3(0.5f, -0.5f, -0.5f))
        << "the shared mesh is never dented";
}

}  // namespace
}  // namespace dw::test
