#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

class MeshBatchTest : public RenderFixture {
protected:
    static MeshBatchPart Part(PrimitiveType shape, const glm::vec3& position, const glm::vec3& scale,
                              const Color& color, const glm::vec3& euler = glm::vec3(0.0f)) {
        MeshBatchPart part;
        part.shape = shape;
        part.color = color;
        part.places = {position.x, position.y, position.z, euler.x, euler.y,
                       euler.z,    scale.x,    scale.y,    scale.z};
        return part;
    }
    // A batch object under the current scene's root, built the way content builds it.
    GameObject* MakeBatch(const std::vector<MeshBatchPart>& parts) {
        GameObject* go = Make("Scenery");
        go->SetActive(false);
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        go->AddComponent<MeshBatch>()->parts = parts;
        go->SetActive(true);
        return go;
    }
};

TEST_F(MeshBatchTest, PartsArePlacedTurnedAndScaledInTheBatchsSpace) {
    // A 1 x 3 x 1 post laid on its side along x, at x = 10: the batch spans x 8.5..11.5. The second
    // shape is placed twice, and its two stray numbers make no third place.
    MeshBatchPart twice = Part(PrimitiveType::Cube, {0, 0, -4}, {2, 2, 2}, Color::White());
    twice.places.insert(twice.places.end(), {0, 0, -2, 0, 0, 0, 1, 1, 1, 7, 7});
    ExpectError("2 numbers left over are not drawn");
    GameObject* go =
        MakeBatch({Part(PrimitiveType::Cube, {10, 0.5f, 0}, {1, 3, 1}, Color::White(), {0, 0, 90}), twice});
    Mesh* mesh = go->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(ErrorCount("2 numbers left over are not drawn"), 1);
    EXPECT_EQ(mesh->vertexCount(), 3 * Primitives::SharedMesh(PrimitiveType::Cube)->vertexCount());
    EXPECT_NEAR(mesh->bounds().min().x, -1.0f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().max().x, 11.5f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().max().y, 1.0f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().min().z, -5.0f, 1e-4f);
    for (const glm::vec3& n : mesh->normals())
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_FALSE(mesh->isReadable()) << "nothing dents scenery";

    // A copy builds its own mesh and keeps it when the original goes.
    GameObject* copy = Instantiate(go);
    Object::Destroy(go);
    RunFrames(1);
    Mesh* copied = copy->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->vertexCount(), 3 * Primitives::SharedMesh(PrimitiveType::Cube)->vertexCount());
}

TEST_F(MeshBatchTest, OneDrawCallShowsEveryPartInItsOwnColourMirroredOnesToo) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0}, Color::Black());
    GameObject* sunObject = Make("Sun");
    sunObject->transform()->LookAt({0, 0, 1});
    auto* sun = sunObject->AddComponent<Light>();
    sun->SetShadows(false);
    sun->SetColor(Color::White());
    GameObject* single = MakeBatch({Part(PrimitiveType::Cube, {-1.5f, 0, 0}, {1, 1, 1}, {1, 0, 0, 1})});
    render->ReadPixels();
    int oneShape = render->drawCalls();
    Object::DestroyImmediate(single);

    // The right-hand cylinder is mirrored: its faces must still face out, or culling would hide it.
    MakeBatch({Part(PrimitiveType::Cube, {-1.5f, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}),
               Part(PrimitiveType::Cylinder, {1.5f, 0, 0}, {-1, 0.5f, 1}, {0, 0, 1, 1}, {0, 30, 0})});
    Image image = render->ReadPixels();
    EXPECT_EQ(render->drawCalls(), oneShape);
    Color left = PixelAt(image, *camera, {-1.5f, 0, -0.5f});
    Color right = PixelAt(image, *camera, {1.5f, 0, -0.5f});
    // The highlight adds a little white to both; the part's own colour stands out above it.
    EXPECT_GT(left.r, left.b + 0.4f);
    EXPECT_GT(right.b, right.r + 0.4f);
}

}  // namespace
}  // namespace dw::test
