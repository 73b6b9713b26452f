/*
 * Writes small content files into the test's folder, loads them through Resources and checks the
 * assets that come out. The first test covers JSON descriptions of meshes, textures, a sprite and
 * a material, including references between them and the cache of generated pictures. The second
 * feeds in missing, unreadable and unknown content and expects a placeholder object plus one
 * logged error for each. Files have to be written before the load that names them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GeneratedCache.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiGeometry.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// Content comes from the test's own folder, so each test writes the files it loads.
class RenderResourcesTest : public EngineFixture {
protected:
    // Keeps the base fixture's settings and only points the content folder at dataDir, the folder
    // Write() fills, so both sides use the same relative paths.
    EngineConfig MakeConfig() override {
        EngineConfig config = EngineFixture::MakeConfig();
        config.contentDir = dataDir.string();
        return config;
    }
    void Write(const std::string& name, const std::string& text) {
        // An output stream does not create folders, so they are made first. The temporary stream
        // closes at the end of its statement, which leaves the file complete before anything loads
        // it.
        std::filesystem::create_directories((dataDir / name).parent_path());
        std::ofstream(dataDir / name, std::ios::binary) << text;
    }
};

TEST_F(RenderResourcesTest, GeneratedMeshesTexturesSpritesAndMaterialsLoadFromContent) {
    Write(
        "Gen/Panel.json",
        R"({"kind": "mesh", "generator": "subdividedBox", "size": [2, 1, 1], "segments": [2, 1, 1], "readable": false})");
    Write("Gen/Ball.json", R"({"kind": "mesh", "primitive": "Sphere"})");
    Write("Gen/Checker.json",
          R"({"kind": "texture", "generator": "checker", "width": 8, "height": 8, "cells": 2,
              "colorA": [1, 0, 0, 1], "colorB": [0, 0, 1, 1]})");
    Write("Gen/Noise.json",
          R"({"kind": "texture", "generator": "noise", "width": 16, "height": 16, "seed": 3})");
    Write(
        "Gen/Button.json",
        R"({"kind": "sprite", "texture": {"asset": "Gen/Checker"}, "border": [2, 2, 2, 2], "pixelsPerUnit": 50})");
    Write(
        "Gen/Road.json",
        R"({"kind": "material", "shader": "Unlit", "mainTexture": {"asset": "Gen/Checker"}, "mainTextureScale": [4, 1]})");

    // Assets described in JSON are loaded by path without the extension: "Gen/Panel" finds
    // Gen/Panel.json. References inside the files use the same form.
    auto* panel = Resources::Load<Mesh>("Gen/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isReadable());
    EXPECT_EQ(panel->bounds().size(), glm::vec3(2, 1, 1));
    ASSERT_NE(Resources::Load<Mesh>("Gen/Ball"), nullptr);

    auto* checker = Resources::Load<Texture>("Gen/Checker");
    ASSERT_NE(checker, nullptr);
    // Two cells across 8 pixels make squares of 4. Pixel (0, 0) has colour A, (4, 0) is one square
    // over and has colour B, and (4, 4) is one over in both directions, so it is A again.
    EXPECT_EQ(checker->image().At(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(checker->image().At(4, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(checker->image().At(4, 4), Color(1, 0, 0, 1));
    auto* noise = Resources::Load<Texture>("Gen/Noise");
    ASSERT_NE(noise, nullptr);
    EXPECT_NE(noise->image().At(1, 1), noise->image().At(9, 6)) << "noise varies";
    // Painted pixels are kept, and a later start reads back the very same picture.
    const std::string noiseText =
        R"({"kind": "texture", "generator": "noise", "width": 16, "height": 16, "seed": 3})";
    // The cache entry is looked up by the parsed and re-dumped description, so spacing does not
    // matter, but the values must equal those written to Gen/Noise.json above. Change one and the
    // other has to follow.
    EXPECT_TRUE(
        std::filesystem::exists(GeneratedCache::PathOf("texture", nlohmann::json::parse(noiseText).dump())));
    // The picture is copied by value before everything is unloaded. Both texture pointers are
    // fetched again afterwards, so that no later check uses one from before the unload.
    const Image painted = noise->image();
    Resources::UnloadAll();
    noise = Resources::Load<Texture>("Gen/Noise");
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->image().width, painted.width);
    EXPECT_EQ(noise->image().rgba, painted.rgba);
    checker = Resources::Load<Texture>("Gen/Checker");

    auto* sprite = Resources::Load<Sprite>("Gen/Button");
    ASSERT_NE(sprite, nullptr);
    // Compares pointers: the sprite's reference and the direct load of the same path must lead to
    // one texture object, not to two equal ones. The material is held to the same rule below.
    EXPECT_EQ(sprite->texture(), checker);
    EXPECT_EQ(sprite->size(), glm::vec2(8, 8)) << "no rect means the whole texture";
    EXPECT_EQ(sprite->pixelsPerUnit(), 50);

    auto* road = Resources::Load<Material>("Gen/Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->shader(), MaterialShader::Unlit);
    EXPECT_EQ(road->mainTexture(), checker);
    EXPECT_EQ(road->GetTextureScale("_MainTex"), glm::vec2(4, 1));
    // Set by name and read back through the main texture's accessor, which shows that both reach
    // the same value.
    road->SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(road->mainTextureOffset(), glm::vec2(0.25f, 0));
}

TEST_F(RenderResourcesTest, BadFilesGiveAClearErrorAndAVisiblePlaceholder) {
    Write("Pictures/Broken.png", "this is not a picture");
    Write("Fonts/Broken.ttf", "nor is this a font");
    Write("Gen/Odd.json", R"({"kind": "texture", "generator": "plasma"})");
    struct Case {
        std::string path;
        std::string error;
    };
    // The three ways to fail are a file that is not there, one whose bytes are no picture, and a
    // valid description naming an unknown generator. The expected texts are only parts of the full
    // messages.
    const Case textures[] = {{"Pictures/Missing.png", "Pictures/Missing.png: missing file"},
                             {"Pictures/Broken.png", "cannot read the picture"},
                             {"Gen/Odd", "unknown texture generator \"plasma\""}};
    for (const Case& c : textures) {
        // The error is announced before the load that causes it; the count afterwards shows that
        // it was reported once and not repeated.
        ExpectError(c.error);
        auto* texture = Resources::Load<Texture>(c.path);
        ASSERT_NE(texture, nullptr) << c.path;
        EXPECT_TRUE(texture->isPlaceholder()) << c.path;
        EXPECT_EQ(texture->image().At(0, 0), Color(1, 0, 1, 1)) << "magenta";
        EXPECT_EQ(ErrorCount(c.error), 1) << c.path;
    }
    for (const Case& c : {Case{"Fonts/Missing.ttf", "Fonts/Missing.ttf: missing file"},
                          Case{"Fonts/Broken.ttf", "is not a usable TrueType font"}}) {
        ExpectError(c.error);
        auto* font = Resources::Load<Font>(c.path);
        ASSERT_NE(font, nullptr) << c.path;
        EXPECT_TRUE(font->IsPlaceholder());
        UiGeometry boxes;
        font->AddText(boxes, "Ab c", {0, 0}, 20, Color::White());
        // "Ab c" has three visible characters and the space adds nothing, so at four vertices a
        // box 12 are expected.
        EXPECT_EQ(boxes.vertices.size(), 3u * 4) << "a box for each visible character";
        EXPECT_EQ(ErrorCount(c.error), 1) << c.path;
    }
}

}  // namespace
}  // namespace dw::test
