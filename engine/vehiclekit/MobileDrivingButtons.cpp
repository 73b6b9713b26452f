/*
 * Joins on-screen buttons, presses set by code and the input devices into one driving input, and
 * keeps the buttons where the kit's TouchLayout wants them. Awake can build a canvas of generated
 * buttons, then files the buttons found under this object by kind; later lookups rest on that
 * table. Update shows or hides the built canvas and places the buttons again when the layout or
 * screen size changes. IsPressed and CurrentInput only read this state, together with the devices.
 */
#include "engine/vehiclekit/MobileDrivingButtons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/vehiclekit/KitSettings.h"

namespace dw {

namespace {

// The function-local static is constructed on first use, whichever code asks first.
Ref<MobileDrivingButtons>& InstanceSlot() {
    static Ref<MobileDrivingButtons> instance;
    return instance;
}

constexpr int kSpriteSize = 128;

// A round button face with a white glyph: `glyph(u, v)` (u, v from -1 to 1) says where it is.
Image ButtonPicture(const std::function<bool(float, float)>& glyph) {
    Image image;
    image.width = image.height = kSpriteSize;
    image.rgba.resize(kSpriteSize * kSpriteSize * 4);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Samples the pixel's centre, so the range is symmetric: x = 0 gives about -0.992 and
            // x = 127 about 0.992.
            const float u = (x + 0.5f) / kSpriteSize * 2.0f - 1.0f;
            const float v = (y + 0.5f) / kSpriteSize * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            uint8_t* px = &image.rgba[(static_cast<size_t>(y) * kSpriteSize + x) * 4];
            const bool face = r <= 1.0f;
            // The outer tenth of the radius is an opaque white rim like the glyph; the rest of the
            // face is dark and partly transparent, and the corners outside the circle have alpha
            // 0.
            const bool rim = face && r > 0.9f;
            const bool mark = face && glyph(u, v);
            const uint8_t shade = mark || rim ? 255 : 70;
            px[0] = px[1] = px[2] = shade;
            px[3] = face ? (mark || rim ? 255 : 160) : 0;
        }
    }
    return image;
}

bool Arrow(float u, float v, float dirX, float dirY) {
    // A triangle pointing along (dirX, dirY).
    const float along = u * dirX + v * dirY;
    // The point is turned into the arrow's own axes, which keeps its scale only if (dirX, dirY)
    // has length 1.
    const float across = -u * dirY + v * dirX;
    // The half-width shrinks linearly towards the tip: 0.64 at the base (along -0.35), 0.32 at
    // 0.05 and 0 at 0.45.
    return along > -0.35f && along < 0.45f && std::fabs(across) < (0.45f - along) * 0.8f;
}

struct ButtonLayout {
    DrivingButtonKind kind;
    const char* name;
    glm::vec2 anchor;    // fraction of the screen
    glm::vec2 position;  // reference pixels from the anchor
    std::function<bool(float, float)> glyph;
};

}  // namespace

MobileDrivingButtons::MobileDrivingButtons() = default;
MobileDrivingButtons::~MobileDrivingButtons() = default;

MobileDrivingButtons* MobileDrivingButtons::Instance() {
    return InstanceSlot().Get();
}

void MobileDrivingButtons::Awake() {
    // The first one to wake keeps the slot; a later one works but is not what Instance returns.
    if (!InstanceSlot())
        InstanceSlot() = this;
    // Comes before BuildLayout, which reads this flag to decide whether the new canvas starts
    // active.
    if (turnOnScreenControlsOn)
        KitSettings::Instance().mobileControlsEnabled = true;
    if (buildLayout)
        BuildLayout();
    // Runs after BuildLayout so that the generated buttons are found too.
    FindButtons();
}

void MobileDrivingButtons::OnDestroy() {
    // Only the holder clears the slot, so destroying a second set leaves the first one registered.
    if (InstanceSlot().Get() == this)
        InstanceSlot().Reset();
}

void MobileDrivingButtons::Update() {
    // canvas_ is set only by BuildLayout, so buttons that were not built here are not switched on
    // or off by this.
    if (GameObject* canvas = canvas_.Get()) {
        const bool shown = KitSettings::Instance().mobileControlsEnabled;
        if (canvas->activeSelf() != shown)
            canvas->SetActive(shown);
    }
    ApplyTouchLayout();
}

// Climbs from the button to the ancestor directly under the root, so a button inside a group moves
// the whole group: for root > gauge > button it returns the gauge. Null when the kind has no
// button, the button is not below the root, or that ancestor is no RectTransform.
RectTransform* MobileDrivingButtons::Placeable(DrivingButtonKind kind) const {
    DrivingButton* button = Button(kind);
    Transform* t = button ? button->transform() : nullptr;
    // The built layout keeps its buttons on a canvas of their own under this object.
    const Transform* root = canvas_ ? canvas_->transform() : transform();
    while (t && t->parent() && t->parent() != root)
        t = t->parent();
    return t && t->parent() == root ? t->AsRectTransform() : nullptr;
}

void MobileDrivingButtons::ApplyTouchLayout() {
    const TouchLayout& wanted = KitSettings::Instance().touchLayout;
    // Any placeable button will do here, as its parent's rect stands for the screen. With none,
    // nothing is marked as applied and the next Update tries again.
    RectTransform* first = nullptr;
    for (size_t i = 0; i < buttons_.size() && !first; ++i)
        first = Placeable(static_cast<DrivingButtonKind>(i));
    if (!first)
        return;
    const glm::vec2 screen = first->ParentRect().size;
    // Update calls this every frame; the placing below is repeated only after a change.
    if (layoutApplied_ && wanted == appliedLayout_ && screen == appliedScreen_)
        return;
    // Clamps a copy, so the stored setting keeps the wanted places and a larger screen later can
    // show them again.
    TouchLayout shown = wanted;
    shown.ClampInto(screen);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const auto kind = static_cast<DrivingButtonKind>(i);
        RectTransform* rect = Placeable(kind);
        if (!rect)
            continue;
        // Sizes are the button's own diameter; a group around it (a gauge) scales with it.
        if (authoredSize_[i] <= 0.0f) {
            // Measured once, on the first placing. The floor of 1 keeps the division below finite
            // and marks the entry as measured, since 0 or less means not yet.
            auto* face = dynamic_cast<RectTransform*>(Button(kind)->transform());
            authoredSize_[i] = std::max(face ? face->sizeDelta().x : rect->sizeDelta().x, 1.0f);
        }
        // Both anchors on one point, a centred pivot and no offset put the rect's centre exactly
        // at that fraction of its parent.
        rect->SetAnchorMin(shown.ShownPosition(kind));
        rect->SetAnchorMax(shown.ShownPosition(kind));
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        // A wanted size of 270 on a button authored at 180 gives a scale of 1.5. It is worked out
        // from the authored size, not the current scale, so repeated calls do not compound.
        rect->SetLocalScale(glm::vec3(shown.PlaceShownAs(kind).size / authoredSize_[i]));
        Button(kind)->SetRestOpacity(shown.opacity);
    }
    // Remembers the wanted layout, not the clamped one; otherwise a layout that needed clamping
    // would differ on every frame and be placed again each time.
    appliedLayout_ = wanted;
    appliedScreen_ = screen;
    layoutApplied_ = true;
}

void MobileDrivingButtons::FindButtons() {
    // If two buttons share a kind, the later one in the returned order takes the entry.
    for (DrivingButton* button : gameObject()->GetComponentsInChildren<DrivingButton>(true))
        buttons_[static_cast<size_t>(button->kind)] = button;
}

void MobileDrivingButtons::BuildLayout() {
    GameObject* canvasObject = RectTransform::CreateUiObject("DrivingButtonsCanvas", transform());
    canvasObject->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920.0f, 1080.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
    // From here on Placeable treats this canvas as the root.
    canvas_ = canvasObject;

    // Left and Right hang from anchor (0, 0), the others from (1, 0), hence their negative x.
    // These are starting places: ApplyTouchLayout replaces them when it first runs.
    const std::vector<ButtonLayout> layout = {
        {DrivingButtonKind::Left,
         "Left",
         {0, 0},
         {140, 160},
         [](float u, float v) { return Arrow(u, v, -1, 0); }},
        {DrivingButtonKind::Right,
         "Right",
         {0, 0},
         {360, 160},
         [](float u, float v) { return Arrow(u, v, 1, 0); }},
        {DrivingButtonKind::Gas,
         "Gas",
         {1, 0},
         {-140, 200},
         [](float u, float v) { return Arrow(u, v, 0, 1); }},
        {DrivingButtonKind::Brake,
         "Brake",
         {1, 0},
         {-360, 140},
         [](float u, float v) { return std::fabs(u) < 0.4f && std::fabs(v) < 0.15f; }},
        {DrivingButtonKind::Boost,
         "Boost",
         {1, 0},
         {-180, 420},
         [](float u, float v) { return Arrow(u, v + 0.2f, 0, 1) || Arrow(u, v - 0.25f, 0, 1); }},
        {DrivingButtonKind::Handbrake,
         "Handbrake",
         {1, 0},
         {-560, 120},
         [](float u, float v) {
             // A ring between radius 0.38 and 0.55.
             return std::sqrt(u * u + v * v) < 0.55f && std::sqrt(u * u + v * v) > 0.38f;
         }},
    };
    for (const ButtonLayout& entry : layout) {
        // The sprite and the image below are handed raw pointers, so the textures and sprites are
        // kept in members instead of dying with this loop.
        textures_.push_back(Texture::FromImage(ButtonPicture(entry.glyph)));
        sprites_.push_back(Sprite::Create(textures_.back().get()));
        GameObject* go = RectTransform::CreateUiObject(entry.name, canvasObject->transform());
        auto* rect = static_cast<RectTransform*>(go->transform());
        rect->SetAnchorMin(entry.anchor);
        rect->SetAnchorMax(entry.anchor);
        rect->SetSizeDelta({180.0f, 180.0f});
        rect->SetAnchoredPosition(entry.position);
        auto* image = go->AddComponent<UiImage>();
        image->SetSprite(sprites_.back().get());
        image->SetColor(Color(1, 1, 1, 0.6f));
        // The kind must be set before FindButtons runs, since it is the index the button is filed
        // under.
        go->AddComponent<DrivingButton>()->kind = entry.kind;
    }
    canvasObject->SetActive(KitSettings::Instance().mobileControlsEnabled);
}

DrivingButton* MobileDrivingButtons::Button(DrivingButtonKind kind) const {
    return buttons_[static_cast<size_t>(kind)].Get();
}

bool MobileDrivingButtons::ScreenHeld(DrivingButtonKind kind) const {
    // With the on-screen controls off, a button still marked as held does not count.
    if (!KitSettings::Instance().mobileControlsEnabled)
        return false;
    DrivingButton* button = Button(kind);
    return button && button->isHeld();
}

bool MobileDrivingButtons::IsPressed(DrivingButtonKind kind) const {
    // Presses set by code count even while the on-screen controls are off.
    if (setByCode_[static_cast<size_t>(kind)] || ScreenHeld(kind))
        return true;
    const DrivingInput devices = DrivingInput::FromDevices();
    switch (kind) {
        case DrivingButtonKind::Gas:
            return devices.gas > 0.0f;
        case DrivingButtonKind::Brake:
            return devices.brake > 0.0f;
        case DrivingButtonKind::Left:
            // Keys and stick are tested separately, so steer 0.5 with steerStick -0.5 reports both
            // Left and Right as pressed, while both arrow keys together cancel and report neither.
            return devices.steer < 0.0f || devices.steerStick < 0.0f;
        case DrivingButtonKind::Right:
            return devices.steer > 0.0f || devices.steerStick > 0.0f;
        case DrivingButtonKind::Boost:
            return devices.boost;
        case DrivingButtonKind::Handbrake:
            return devices.handbrake;
    }
    return false;
}

void MobileDrivingButtons::SetPressed(DrivingButtonKind kind, bool pressed) {
    // The press lasts until a call with false; nothing here releases it by itself.
    setByCode_[static_cast<size_t>(kind)] = pressed;
}

DrivingInput MobileDrivingButtons::CurrentInput() const {
    DrivingInput screen;
    auto held = [&](DrivingButtonKind kind) {
        return setByCode_[static_cast<size_t>(kind)] || ScreenHeld(kind);
    };
    screen.gas = held(DrivingButtonKind::Gas) ? 1.0f : 0.0f;
    screen.brake = held(DrivingButtonKind::Brake) ? 1.0f : 0.0f;
    // Left and Right held together give 0.
    screen.steer =
        (held(DrivingButtonKind::Right) ? 1.0f : 0.0f) - (held(DrivingButtonKind::Left) ? 1.0f : 0.0f);
    screen.boost = held(DrivingButtonKind::Boost);
    screen.handbrake = held(DrivingButtonKind::Handbrake);
    // Combine clamps the sum, so a held Right button plus the right arrow key still steers 1, not
    // 2.
    return DrivingInput::Combine(screen, DrivingInput::FromDevices());
}

}  // namespace dw
