/*
 * Draws small scenes with known lights and checks shading, fog, edge smoothing and texture scale
 * in the pixels read back. World points are turned into pixels through the camera, so each
 * expected value belongs to a chosen spot on a surface. Every test needs a GPU, and each
 * ReadPixels shows the scene as set up at that moment.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextureGenerator.h"
#include "tests/render/RenderFixture.h"

namespace dw::test {
namespace {

class LightingRenderTest : public RenderFixture {
protected:
    Light* MakeSun(const glm::vec3& direction) {
        GameObject* go = Make("Sun");
        // LookAt takes a point, but from the origin the point and the direction are the same.
        go->transform()->LookAt(direction);
        auto* light = go->AddComponent<Light>();
        light->SetColor(Color::White());
        // Shadows would darken sampled spots and upset the expected values.
        light->SetShadows(false);
        return light;
    }
    // Hands back the material, as that is what the tests go on to adjust.
    Material* Cube(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
        GameObject* cube = Primitives::CreatePrimitive(PrimitiveType::Cube);
        cube->transform()->SetPosition(position);
        cube->transform()->SetLocalScale(scale);
        return cube->GetComponent<MeshRenderer>()->material();
    }
};

TEST_F(LightingRenderTest, AmbientBlendsSkyAndGroundByFacingAndFogFadesFarSurfacesIntoTheHorizon) {
    DW_REQUIRE_GPU();
    // Looking up at a cube's underside and side from below: the light comes from straight above, so
    // neither face gets direct light and only the ambient shows.
    Camera* camera = MakeCamera({0, -3, -3}, {0, 0, 0}, Color::Black());
    Light* sun = MakeSun({0, -1, 0});
    sun->SetAmbientColor({0, 0, 0.8f, 1});
    sun->SetGroundAmbientColor({0.8f, 0, 0, 1});
    // No specular, so a highlight cannot add to the ambient being measured.
    Cube({0, 0, 0})->SetSpecular(0);
    Image image = render->ReadPixels();
    Color below = PixelAt(image, *camera, {0, -0.5f, 0.1f});
    Color side = PixelAt(image, *camera, {0, 0.1f, -0.5f});
    EXPECT_NEAR(below.r, 0.8f, 0.03f) << "a face turned down gets the ground's ambient";
    EXPECT_NEAR(below.b, 0.0f, 0.03f);
    // Ambient goes by how far a face turns up or down: the side's level normal takes half of each
    // 0.8, which is 0.4.
    EXPECT_NEAR(side.r, 0.4f, 0.03f) << "an upright face gets half of each";
    EXPECT_NEAR(side.b, 0.4f, 0.03f);

    // A far cube sinks into the fog colour; a near one keeps its own.
    camera->SetFog(5, 20);
    // The background colour is also the fog colour. Neither ambient colour contains green, so
    // green on these faces measures fog alone.
    camera->SetBackgroundColor({0, 1, 0, 1});
    Image fogged = render->ReadPixels();
    Color nearSide = PixelAt(fogged, *camera, {0, 0.1f, -0.5f});
    EXPECT_NEAR(nearSide.g, 0.0f, 0.03f) << "4.2 m away, inside the fog's start";
    // Raised by 20 so that the near cube does not hide it from the camera's new place. Its face is
    // about 47 units away, far past the fog's end at 20.
    Cube({0, 20, 40})->SetSpecular(0);
    camera->transform()->SetPosition({0, 0, -3});
    camera->transform()->LookAt({0, 0, 40});
    Color far = PixelAt(render->ReadPixels(), *camera, {0, 20, 39.5f});
    EXPECT_GT(far.g, 0.97f) << "beyond the fog's end only the fog colour shows";
}

TEST_F(LightingRenderTest, GlossyHighlightIsBrighterAndTighterThanAMatteOne) {
    DW_REQUIRE_GPU();
    // The camera sits where the light reflects off the middle of the top face, straight into it.
    Camera* camera = MakeCamera({0, 4.5f, 4}, {0, 0.5f, 0}, Color::Black());
    // The light travels down and along +z at 45 degrees, so it leaves the top face towards (0, 1,
    // 1). From the face's middle the eye lies along (0, 4, 4), the same direction.
    MakeSun(glm::normalize(glm::vec3(0, -1, 1)))->SetAmbientColor(Color::Black());
    Material* material = Cube({0, 0, 0}, {10, 1, 10});
    material->SetColor({0.3f, 0.3f, 0.3f, 1});
    // Draws a new frame on each call, so a material change made just before is seen.
    auto topAt = [&](float z) { return Brightness(PixelAt(render->ReadPixels(), *camera, {0, 0.5f, z})); };
    material->SetSpecular(0);
    // The brightness without specular is the baseline that the highlights are measured against.
    float plain = topAt(0);
    material->SetSpecular(1);
    material->SetSmoothness(1);
    // At z = -3 the eye lies along (0, 4, 7), about 15 degrees off the reflected light: outside a
    // tight highlight but within a wide one.
    float glossyCentre = topAt(0), glossyAside = topAt(-3);
    material->SetSmoothness(0);
    float matteCentre = topAt(0), matteAside = topAt(-3);
    EXPECT_GT(glossyCentre, plain + 0.4f) << "the highlight sits where the light reflects into the eye";
    EXPECT_GT(glossyCentre, matteCentre + 0.1f);
    EXPECT_LT(glossyAside, plain + 0.05f) << "a glossy highlight is small";
    EXPECT_GT(matteAside, plain + 0.05f) << "a matte one is wide and faint";
}

TEST_F(LightingRenderTest, MultisamplingBlendsEdgesAndOffDrawsThemHard) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::Black());
    GameObject* quad = Primitives::CreatePrimitive(PrimitiveType::Quad);
    // The tilt makes the edges cut across pixels; edges in line with the pixel grid could leave
    // none partly covered.
    quad->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0, 0, 17))));
    // Unlit gives the square one flat brightness, so values in between can come only from its
    // edges.
    quad->GetComponent<MeshRenderer>()->material()->SetShader(MaterialShader::Unlit);
    (void)camera;
    auto partlyCovered = [&] {
        Image image = render->ReadPixels();
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                float b = Brightness(image.At(x, y));
                // Counts pixels that are neither clearly background nor clearly square.
                count += b > 0.1f && b < 0.9f;
            }
        return count;
    };
    EXPECT_GT(partlyCovered(), 20) << "a tilted square's edges are smoothed";
    render->SetMultisampling(0);
    EXPECT_EQ(partlyCovered(), 0);
}

TEST_F(LightingRenderTest, MetreMappingKeepsTheTextureSizeOnAStretchedBox) {
    DW_REQUIRE_GPU();
    Camera* camera = MakeCamera({0, 10, 0}, {0, 0, 0}, Color::Black());
    // Looking straight down, the view runs along the usual up axis, so another up vector has to be
    // given.
    camera->transform()->LookAt({0, 0, 0}, {0, 0, 1});
    auto texture = TextureGenerator::Checker(2, 2, 2, Color::White(), Color::Black());
    Material* material = Cube({0, 0, 0}, {8, 1, 2});
    material->SetShader(MaterialShader::Unlit);
    // The material gets a plain pointer, so the local texture has to stay alive until the frame is
    // drawn.
    material->SetMainTexture(texture.get());
    material->SetTextureMapping(TextureMapping::ObjectMetres);
    Image image = render->ReadPixels();
    // One checker repeat per metre: squares half a metre wide along the long and the short side.
    for (float x : {-3.75f, -3.25f, 0.25f, 0.75f}) {
        float a = Brightness(PixelAt(image, *camera, {x, 0.5f, 0.25f}));
        float b = Brightness(PixelAt(image, *camera, {x + 0.5f, 0.5f, 0.25f}));
        float c = Brightness(PixelAt(image, *camera, {x, 0.5f, 0.75f}));
        EXPECT_GT(std::abs(a - b), 0.9f) << "x " << x;
        EXPECT_GT(std::abs(a - c), 0.9f) << "x " << x;
    }
}

}  // namespace
}  // namespace dw::test
