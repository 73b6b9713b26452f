/*
 * Guards the reuse of UI triangles between frames by comparing two draw lists after every change.
 * SetUp builds a small scene: a masked panel holding a filled image and a text label, and an image
 * on a nested canvas. The test applies one change at a time, and Compare runs a frame, lets the UI
 * module build its list and has each graphic draw into a second one. The two must agree in
 * vertices, indices and sorted commands.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/ui/UiFixture.h"

namespace dw::test {
namespace {

// The UI pass reuses a graphic's triangles while nothing they depend on changed and places only
// the rectangles that moved. After each kind of change its draw list must equal the one every
// graphic draws afresh: a stale cache shows as a difference here.
class UiDrawCacheTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        texture = TextureGenerator::Checker(8, 8, 2, Color::White(), Color::Black());
        otherTexture = TextureGenerator::Checker(8, 8, 4, Color::White(), Color::Black());
        sprite = Sprite::Create(texture.get());
        otherSprite = Sprite::Create(otherTexture.get());
        material = std::make_unique<Material>();
        material->SetMainTexture(texture.get());

        panel = MakeRect("Panel", {100, 100}, {600, 400});
        panel->gameObject()->AddComponent<RectMask2D>();
        stretched = MakeRect("Stretched", {0, 0}, {0, 0}, panel->gameObject());
        // MakeRect put both anchors in the lower-left corner; with the upper one at (1, 1) and a
        // sizeDelta of 0 the rectangle is the panel's 600×400. A panel resize to 500×300 must
        // therefore reach this image although nothing on it is set.
        stretched->SetAnchorMax({1, 1});  // follows the panel's size
        image = stretched->gameObject()->AddComponent<UiImage>();
        image->SetSprite(sprite.get());
        image->SetType(ImageType::Filled);
        image->SetFillMethod(FillMethod::Horizontal);
        RectTransform* label = MakeRect("Label", {20, 20}, {300, 60}, panel->gameObject());
        text = label->gameObject()->AddComponent<Text>();
        text->SetText("SPEED 10");
        text->SetFont(Font::Default());
        text->SetFontSize(30);
        // No parent is given, so this canvas is nested in the fixture's canvas and is not a child
        // of the masked panel until a later case moves it there.
        RectTransform* pop = MakeRect("Popup", {500, 300}, {200, 200});
        popupCanvas = pop->gameObject()->AddComponent<Canvas>();
        popupImage = pop->gameObject()->AddComponent<UiImage>();
        popupImage->SetMaterial(material.get());
    }

    // The draw list the pass builds, and the one every graphic in its order draws afresh.
    void Compare(const std::string& change) {
        RunFrames(1);
        UiDrawList cached, fresh;
        ui->BuildDrawList(cached);
        for (Graphic* g : ui->DrawOrder())
            g->Draw(fresh);
        // A failed ASSERT leaves Compare but not the calling test, so the remaining changes still
        // run and the message tells which one differed. Equal sizes also keep the index below
        // within range for both lists.
        ASSERT_EQ(cached.vertices().size(), fresh.vertices().size()) << change;
        for (size_t i = 0; i < fresh.vertices().size(); ++i) {
            const UiVertex &a = cached.vertices()[i], &b = fresh.vertices()[i];
            ASSERT_EQ(a.position, b.position) << change << " vertex " << i;
            ASSERT_EQ(a.uv, b.uv) << change << " vertex " << i;
            ASSERT_EQ(a.color, b.color) << change << " vertex " << i;
        }
        EXPECT_EQ(cached.indices(), fresh.indices()) << change;
        std::vector<UiDrawCommand> c = cached.SortedCommands(), f = fresh.SortedCommands();
        ASSERT_EQ(c.size(), f.size()) << change;
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(c[i].texture.Get(), f[i].texture.Get()) << change;
            EXPECT_EQ(c[i].clipped, f[i].clipped) << change;
            EXPECT_EQ(c[i].clip, f[i].clip) << change;
        }
    }

    // Members are destroyed in reverse order, so the material and the sprites go before the
    // textures they were given as plain pointers.
    std::unique_ptr<Texture> texture, otherTexture;
    std::unique_ptr<Sprite> sprite, otherSprite;
    std::unique_ptr<Material> material;
    RectTransform* panel = nullptr;
    RectTransform* stretched = nullptr;
    UiImage* image = nullptr;
    Text* text = nullptr;
    Canvas* popupCanvas = nullptr;
    UiImage* popupImage = nullptr;
};

TEST_F(UiDrawCacheTest, EveryKindOfChangeReachesTheDrawList) {
    Compare("first frame");
    struct Case {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"text", [&] { text->SetText("SPEED 120"); }},
        {"colour",
         [&] {
             image->SetColor({1, 0, 0, 0.5f});
         }},
        {"state tint",
         [&] {
             text->SetStateTint({0.5f, 0.5f, 0.5f, 1});
         }},
        {"fill amount", [&] { image->SetFillAmount(0.3f); }},
        {"sprite", [&] { image->SetSprite(otherSprite.get()); }},
        {"material offset",
         [&] {
             // The setter is called on the Material, not on popupImage, so the cache has to notice
             // a change in something the graphic only refers to.
             material->SetTextureOffset("_MainTex", {0.25f, 0});
         }},
        {"parent moved through Transform",
         [&] { panel->SetLocalPosition(panel->localPosition() + glm::vec3(40, -30, 0)); }},
        {"parent resized",
         [&] {
             panel->SetSizeDelta({500, 300});
         }},
        {"parent scaled",
         [&] {
             panel->SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"canvas rotated",
         [&] {
             canvasObject->transform()->SetLocalEulerAngles({0, 0, 10});
         }},
        {"child deactivated", [&] { text->gameObject()->SetActive(false); }},
        {"child back", [&] { text->gameObject()->SetActive(true); }},
        {"graphic disabled", [&] { image->SetEnabled(false); }},
        {"nested canvas sorts on its own",
         [&] {
             popupCanvas->SetOverrideSorting(true);
             popupCanvas->SetSortingOrder(-1);
         }},
        {"moved into the masked panel", [&] { popupImage->transform()->SetParent(panel, false); }},
        {"screen resized", [&] { Screen::SetResolution(1280, 720); }},
    };
    // Each change stays in force for the ones after it, so the order matters: "child back" needs
    // "child deactivated" before it, and the panel is already at half scale when the canvas turns.
    for (const Case& c : cases) {
        c.apply();
        Compare(c.change);
    }
    // The last case left 1280×720; the resolution is set through a static call, and this puts back
    // the size UiFixture::SetUp starts with.
    Screen::SetResolution(1920, 1080);
}

}  // namespace
}  // namespace dw::test
