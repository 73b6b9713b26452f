/*
 * Builds the advertisement's object tree once in the constructor and afterwards changes only the
 * countdown text and the close button. The owner feeds it the remaining time through
 * SetSecondsLeft, and a click on the button goes straight to the callback given at construction;
 * nothing here counts time or closes the overlay by itself. The tree is held through Refs that can
 * turn null, so each later call checks them before use.
 */
#include "engine/ads/HouseAdOverlay.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace dw {

namespace {

// The cast is unchecked, so the object must have a RectTransform, as those made by CreateUiObject
// do.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

/// A child stretched over its whole parent.
GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* go = RectTransform::CreateUiObject(name, parent->transform());
    RectTransform* rect = Rect(go);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors on opposite corners of the parent, the size delta is added to the parent's
    // size, so zero means an exact fit.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return go;
}

/// A child of `size` whose centre sits `offset` from the parent's anchor point `anchor`.
GameObject* Placed(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size) {
    GameObject* go = RectTransform::CreateUiObject(name, parent->transform());
    RectTransform* rect = Rect(go);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return go;
}

Text* AddText(GameObject* go, const std::string& text, int size, FontStyle style) {
    auto* t = go->AddComponent<Text>();
    t->SetFont(Font::Default(style));
    t->SetFontStyle(style);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(Color::White());
    t->SetRaycastTarget(false);
    t->SetText(text);
    return t;
}

}  // namespace

HouseAdOverlay::HouseAdOverlay(AdFormat format, const std::string& title, std::function<void()> onClose)
    : format_(format) {
    GameObject* root = RectTransform::CreateUiObject("HouseAdOverlay");
    auto* canvas = root->AddComponent<Canvas>();
    // The highest value a short can hold, which puts this canvas above those with a lower sorting
    // order.
    canvas->SetSortingOrder(std::numeric_limits<short>::max());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920.0f, 1080.0f});
    // Without an engine there is no scene manager to register with, and the overlay is still
    // built.
    if (Engine::Exists())
        Engine::Current().scenes().DontDestroyOnLoad(root);
    root_ = root;

    // The dimmed background catches every pointer, so nothing below reacts while the ad runs.
    auto* dim = Stretched("Background", root)->AddComponent<UiImage>();
    dim->SetColor(Color(0.0f, 0.0f, 0.0f, 0.85f));
    dim->SetRaycastTarget(true);

    GameObject* panel = Placed("Panel", root, {0.5f, 0.5f}, {0, 0}, {1200.0f, 680.0f});
    panel->AddComponent<UiImage>()->SetColor(Color(0.13f, 0.15f, 0.2f, 1.0f));

    // Offsets are from the panel's centre: the title covers 20 to 220 and the countdown -170 to
    // -70, so the two boxes do not overlap.
    AddText(Placed("Title", panel, {0.5f, 0.5f}, {0, 120}, {1100.0f, 200.0f}), title, 60, FontStyle::Bold);
    countdown_ = AddText(Placed("Countdown", panel, {0.5f, 0.5f}, {0, -120}, {1100.0f, 100.0f}), "", 40,
                         FontStyle::Regular);

    // Anchored to the panel's corner. Half of 180 by 100 is 90 by 50, so a centre at -110, -70
    // leaves a margin of 20 on both sides.
    GameObject* close = Placed("CloseButton", panel, {1.0f, 1.0f}, {-110, -70}, {180.0f, 100.0f});
    auto* closeImage = close->AddComponent<UiImage>();
    closeImage->SetColor(Color(0.85f, 0.2f, 0.2f, 1.0f));
    auto* button = close->AddComponent<Button>();
    // The callback is moved into the button's listener, so it belongs to the button and not to
    // this object.
    button->onClick().AddListener(std::move(onClose));
    AddText(Stretched("Label", close), "Close", 40, FontStyle::Bold);
    // Hidden last, once its label is in place; SetSecondsLeft activates it when the time is up.
    close->SetActive(false);
    closeButton_ = button;
}

HouseAdOverlay::~HouseAdOverlay() {
    // Harmless after an explicit Remove, which has already cleared the root reference.
    Remove();
}

void HouseAdOverlay::SetSecondsLeft(double secondsLeft) {
    Text* text = countdown_.Get();
    Button* button = closeButton_.Get();
    // Either object may have been destroyed from outside, and then the call does nothing.
    if (!text || !button)
        return;
    if (secondsLeft > 0.0) {
        // Rounds up so that a started second still counts: 4.2 shows 5. The small subtraction
        // absorbs floating-point residue, so 3.0000001 shows 3 and not 4.
        const int shown = static_cast<int>(std::ceil(secondsLeft - 1e-6));
        text->SetText((format_ == AdFormat::Rewarded ? "Reward in " : "Close in ") + std::to_string(shown));
        return;
    }
    text->SetText(format_ == AdFormat::Rewarded ? "Reward earned" : "");
    // Repeated calls at zero activate the button only once.
    if (!button->gameObject()->activeSelf())
        button->gameObject()->SetActive(true);
}

void HouseAdOverlay::Remove() {
    if (GameObject* root = root_.Get()) {
        // Hidden at once, gone at the end of the frame: the close click may still be on the stack.
        root->SetActive(false);
        // Clearing the reference right after this makes Exists false at once, without waiting for
        // the end of the frame.
        Object::Destroy(root);
    }
    root_ = nullptr;
}

}  // namespace dw
