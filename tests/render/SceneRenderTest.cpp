/*
 * Renders small scenes offscreen and judges them by single pixels, found by projecting a world
 * point through the camera. Most checks compare brightness with wide margins rather than exact
 * colours. The mesh tests also read a running count of uploaded bytes, which moves on when a frame
 * is drawn, so the order of edits, draws and readings matters. Each test is skipped where no GL
 * context can be made.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

// Adds a slanting sun and a flat sky colour to the render fixture. The ambient level of 0.2 is
// what a face without sunlight keeps, which is why the tests expect such places to stay below 0.3.
class SceneRenderTest : public RenderFixture {
protected:
    // The sun shines down and towards +x, so the top of the cube is lit, the side facing the
    // camera is not, and the cube's shadow falls on the ground to its right.
    void MakeSun(float shadowStrength) {
        GameObject* go = Make("Sun");
        go->transform()->LookAt(glm::vec3(1, -1, 0));
        auto* light = go->AddComponent<Light>();
        light->SetColor(Color::White());
        light->SetAmbientColor({0.2f, 0.2f, 0.2f, 1});
        light->SetShadowStrength(shadowStrength);
    }
    const Color kSky{0.2f, 0.4f, 0.8f, 1};
};

TEST_F(SceneRenderTest, LitCubeOnTheSkyShowsLitAndShadowedSides) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 3, -4}, {0, 0, 0}, kSky);
    // MakeCamera sets a solid background, so the sky has to be chosen afterwards. With its three
    // colours equal there is no gradient, and a sky pixel can be compared with kSky wherever it
    // lies.
    camera->SetClearFlags(CameraClearFlags::Sky);
    camera->SetSkyColors(kSky, kSky, kSky);
    MakeSun(1.0f);
    Primitives::CreatePrimitive(PrimitiveType::Cube);
    GameObject* ground = Primitives::CreatePrimitive(PrimitiveType::Plane);
    ground->transform()->SetPosition({0, -0.5f, 0});
    RunFrames(1);

    Image image = render->ReadPixels();
    ASSERT_EQ(image.width, kWidth);
    Color corner = image.At(2, kHeight - 3);
    EXPECT_NEAR(corner.r, kSky.r, 0.02f);
    EXPECT_NEAR(corner.g, kSky.g, 0.02f);
    EXPECT_NEAR(corner.b, kSky.b, 0.02f);

    float top = Brightness(PixelAt(image, *camera, {0, 0.5f, 0.1f}));
    // The sun's direction (1, -1, 0) has no z part, so it only grazes the face at z = -0.5 and
    // adds no light there.
    float front = Brightness(PixelAt(image, *camera, {0, 0, -0.5f}));
    EXPECT_GT(top, 0.8f) << "the face turned to the light is bright";
    EXPECT_LT(front, 0.3f) << "the face turned away gets ambient light only";

    // The light drops one unit for each unit it moves right. The cube's top right edge at (0.5,
    // 0.5) therefore casts its shadow to x = 1.5 on the ground at y = -0.5: x = 1.0 lies within
    // it, and x = -1.8 is on the sunny side.
    float groundInShadow = Brightness(PixelAt(image, *camera, {1.0f, -0.5f, 0}));
    float groundInLight = Brightness(PixelAt(image, *camera, {-1.8f, -0.5f, 0}));
    EXPECT_GT(groundInLight, 0.8f);
    EXPECT_LT(groundInShadow, 0.3f) << "the cube's shadow darkens the ground beside it";
}

TEST_F(SceneRenderTest, EditingVerticesChangesPixelsAndUploadsOnlyTheChangedRange) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    GameObject* panel = Make("Panel");
    auto* filter = panel->AddComponent<MeshFilter>();
    filter->SetSharedMesh(Primitives::SharedMesh(PrimitiveType::Quad));
    auto* renderer = panel->AddComponent<MeshRenderer>();
    // Without lighting the quad shows its plain colour, so brightness tells only whether the probe
    // is covered; the scene has no light.
    renderer->material()->SetShader(MaterialShader::Unlit);
    Mesh* mesh = filter->mesh();
    ASSERT_NE(mesh, Primitives::SharedMesh(PrimitiveType::Quad)) << "the object dents its own copy";

    glm::vec3 probe(1.0f, 0.1f, 0);  // right of the quad at first
    // This draw also sends the mesh for the first time. The byte count is read after it, so the
    // first upload is not mistaken for part of the edit.
    EXPECT_LT(Brightness(PixelAt(render->ReadPixels(), *camera, probe)), 0.1f);

    uint64_t before = mesh->uploadedBytes();
    std::vector<glm::vec3> vertices = mesh->vertices();
    ASSERT_EQ(vertices[3], glm::vec3(0.5f, 0.5f, 0));
    // The right edge now runs from (0.5, -0.5) to (1.5, 0.5). At the probe's height of 0.1 it
    // stands at x = 1.1, just beyond the probe at 1.0.
    vertices[3].x = 1.5f;  // the top right corner moves out, its triangle now covers the probe
    mesh->SetVertices(vertices);
    mesh->RecalculateBounds();
    Image after = render->ReadPixels();
    EXPECT_GT(Brightness(PixelAt(after, *camera, probe)), 0.9f) << "the stretched quad now covers the probe";
    EXPECT_EQ(mesh->uploadedBytes() - before, sizeof(glm::vec3)) << "only the moved vertex was sent";

    // The upload mode is static and so holds for all meshes. It is put back right after the draw,
    // before the check, so that the rest of the test runs with changed ranges again.
    Mesh::SetUploadMode(Mesh::UploadMode::WholeBuffer);
    before = mesh->uploadedBytes();
    vertices[1].y -= 0.1f;
    mesh->SetVertices(vertices);
    render->ReadPixels();
    Mesh::SetUploadMode(Mesh::UploadMode::ChangedRange);
    EXPECT_EQ(mesh->uploadedBytes() - before, vertices.size() * sizeof(glm::vec3));

    before = mesh->uploadedBytes();
    render->ReadPixels();
    EXPECT_EQ(mesh->uploadedBytes(), before) << "an unchanged mesh sends nothing";

    // In place: a vertex and colours written one at a time send only what changed.
    mesh->SetVertex(1, vertices[1]);
    // Vertex 1 was just written with the value it already had, which must cost nothing. Only this
    // move of vertex 2 may show up in the count, still measured from the reading before the
    // unchanged draw.
    mesh->SetVertex(2, vertices[2] + glm::vec3(0, 0.01f, 0));
    render->ReadPixels();
    EXPECT_EQ(mesh->uploadedBytes() - before, sizeof(glm::vec3)) << "the one vertex that moved";
    ASSERT_TRUE(mesh->colors().empty());
    // The mesh has no colours until the first SetColor. Painting all corners black turns the probe
    // dark, and the first upload of the new stream carries a colour for every vertex.
    for (size_t i = 0; i < vertices.size(); ++i)
        mesh->SetColor(i, Color::Black());
    before = mesh->uploadedBytes();
    EXPECT_LT(Brightness(PixelAt(render->ReadPixels(), *camera, probe)), 0.1f)
        << "the corners' colour is drawn";
    EXPECT_EQ(mesh->uploadedBytes() - before, vertices.size() * sizeof(Color)) << "a new colour stream";
    before = mesh->uploadedBytes();
    mesh->SetColor(3, Color::White());
    render->ReadPixels();
    EXPECT_EQ(mesh->uploadedBytes() - before, sizeof(Color));
}

TEST_F(SceneRenderTest, LineRendererDrawsABandInItsColour) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    // The band lies along y = 0 and is 0.3 wide, so it reaches 0.15 to either side. The second
    // probe, at y = 0.6, is well clear of it.
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line->SetWidth(0.3f);
    line->SetColor({1, 0, 0, 1});
    Image image = render->ReadPixels();
    Color on = PixelAt(image, *camera, {0.5f, 0, 0});
    EXPECT_GT(on.r, 0.9f);
    EXPECT_LT(on.g, 0.1f);
    EXPECT_LT(Brightness(PixelAt(image, *camera, {0.5f, 0.6f, 0})), 0.05f) << "nothing beyond the width";
}

TEST_F(SceneRenderTest, CullingMaskAndInactiveObjectsHideMeshes) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    GameObject* cube = Primitives::CreatePrimitive(PrimitiveType::Cube);
    cube->GetComponent<MeshRenderer>()->material()->SetShader(MaterialShader::Unlit);
    // Draws a new frame on each call, so every check sees the state set just before it.
    auto centre = [&] { return Brightness(PixelAt(render->ReadPixels(), *camera, {0, 0, -0.5f})); };
    EXPECT_GT(centre(), 0.9f);
    cube->SetLayer(5);
    // The mask has every bit set except bit 5, the layer the cube was moved to.
    camera->SetCullingMask(LayerMask(~(1u << 5)));
    EXPECT_LT(centre(), 0.05f);
    // The full mask comes back first; otherwise the cube would stay hidden by its layer and
    // switching it off would prove nothing.
    camera->SetCullingMask(LayerMask::Everything());
    cube->SetActive(false);
    EXPECT_LT(centre(), 0.05f);
}

// Partial normal updates wait until the normals are needed: drawing needs them too.
TEST_F(SceneRenderTest, NormalsUpdatedOnlyInPartAreDrawnWithoutBeingRead) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    GameObject* sun = Make("Sun");
    sun->transform()->LookAt(glm::vec3(0, 0, 1));  // shines the way the camera looks
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color::White());
    light->SetAmbientColor({0.05f, 0.05f, 0.05f, 1});
    light->SetShadowStrength(0.0f);
    GameObject* panel = Make("Panel");
    auto* filter = panel->AddComponent<MeshFilter>();
    filter->SetSharedMesh(Primitives::SharedMesh(PrimitiveType::Quad));
    panel->AddComponent<MeshRenderer>();
    // Takes the panel's own mesh, so the normals set below do not reach the shared quad.
    Mesh* mesh = filter->mesh();
    const glm::vec3 centre(0, 0, 0);
    EXPECT_GT(Brightness(PixelAt(render->ReadPixels(), *camera, centre)), 0.8f) << "lit from the front";

    mesh->SetNormals(std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(0, 0, 1)));  // turned away
    EXPECT_LT(Brightness(PixelAt(render->ReadPixels(), *camera, centre)), 0.2f);
    // Lists every vertex, so the whole quad is renewed, yet through the partial update that waits.
    // Nothing reads the normals before the next draw, so the draw itself has to bring them up to
    // date.
    std::vector<uint32_t> all(mesh->vertexCount());
    std::iota(all.begin(), all.end(), 0u);
    mesh->RecalculateNormals(all);
    EXPECT_GT(Brightness(PixelAt(render->ReadPixels(), *camera, centre)), 0.8f)
        << "the recomputed normals are drawn";
}

}  // namespace
}  // namespace dw::test
