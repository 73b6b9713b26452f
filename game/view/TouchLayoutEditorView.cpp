/*
 * Edits a working copy of the driving controls and draws it as movable handles. Opening loads the
 * copy from the live controls, the handlers and the handles' `Select` and `MoveTo` calls change
 * it, and `Refresh` then redraws the widgets from it. Only `OnDoneClick` applies and saves the
 * copy, so closing any other way drops the edits and the next opening starts from the live
 * controls again. Positions are shares of the handles' area, which keeps them independent of its
 * pixel size.
 */
#include "game/view/TouchLayoutEditorView.h"

#include <algorithm>
#include <string>

#include "engine/core/EnumTraits.h"
#include "engine/input/Tilt.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/gamedata/ControlsData.h"
#include "game/view/PanelSupport.h"
#include "game/view/TouchLayoutHandle.h"

namespace Velmora::Dentwork::View {

namespace {

const dw::Color kSelectedTint(1.0f, 0.75f, 0.2f, 1.0f);
// The top of the screen belongs to the editor's toolbar (and in a run to the read-outs).
constexpr float kToolbarShare = 0.22f;

dw::RectTransform* RectOf(dw::GameObject* go) {
    return go ? dynamic_cast<dw::RectTransform*>(go->transform()) : nullptr;
}

}  // namespace

void TouchLayoutEditorView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (!isActive)
        return;
    const PlayerData::ControlsData live = PlayerData::ControlsData::FromKit();
    layout = live.touchLayout;
    tiltSteering = live.tiltSteering;
    tiltZeroDegrees = live.tiltZeroDegrees;
    // The upper limit is 1 - 0.22 = 0.78 of the height, which leaves the top strip to the toolbar.
    // The same limits follow every move, resize and opacity change.
    layout.ClampInto(AreaSize(), {0.0f, 0.0f}, {1.0f, 1.0f - kToolbarShare});
    Refresh();
}

bool TouchLayoutEditorView::IsActive() const {
    return gameObject()->activeInHierarchy();
}

glm::vec2 TouchLayoutEditorView::AreaSize() const {
    dw::RectTransform* area = RectOf(HandlesArea.Get());
    return area ? area->rect().size : glm::vec2(0.0f);
}

glm::vec2 TouchLayoutEditorView::ScreenShare(glm::vec2 screenPoint) const {
    dw::RectTransform* area = RectOf(HandlesArea.Get());
    if (!area)
        return glm::vec2(0.5f);
    // A screen-space canvas uses screen pixels as world units.
    const auto corners = area->GetWorldCorners();
    const glm::vec2 low(corners[0]);
    const glm::vec2 span = glm::vec2(corners[2]) - low;
    // An area without width or height would cause a division by zero below, so the centre is
    // returned, as for a missing area.
    if (span.x <= 0.0f || span.y <= 0.0f)
        return glm::vec2(0.5f);
    // For an area from (0, 0) to (1920, 1080), the point (960, 270) gives (0.5, 0.25). Points
    // outside the area give shares below 0 or above 1; `MoveTo` does the clamping.
    return (screenPoint - low) / span;
}

void TouchLayoutEditorView::Select(dw::DrivingButtonKind kind) {
    selected = kind;
    Refresh();
}

void TouchLayoutEditorView::MoveTo(dw::DrivingButtonKind kind, glm::vec2 shown) {
    layout.SetShownPosition(kind, shown);
    layout.ClampInto(AreaSize(), {0.0f, 0.0f}, {1.0f, 1.0f - kToolbarShare});
    Refresh();
}

void TouchLayoutEditorView::OnSizeSliderValueChange(float value) {
    // `Refresh` sets this slider itself. Should that raise the change event, the guard keeps it
    // from being taken for player input and starting another `Refresh` inside the first.
    if (refreshing)
        return;
    layout.PlaceShownAs(selected).size = value;
    // Clamped after the new size is set, because a button that fitted at the edge may no longer
    // fit once it has grown.
    layout.ClampInto(AreaSize(), {0.0f, 0.0f}, {1.0f, 1.0f - kToolbarShare});
    Refresh();
}

void TouchLayoutEditorView::OnOpacitySliderValueChange(float value) {
    if (refreshing)
        return;
    layout.opacity = value;
    layout.ClampInto(AreaSize(), {0.0f, 0.0f}, {1.0f, 1.0f - kToolbarShare});
    Refresh();
}

void TouchLayoutEditorView::OnMirrorClick() {
    layout.mirrored = !layout.mirrored;
    Refresh();
    PanelSupport::PlayClick();
}

void TouchLayoutEditorView::OnResetClick() {
    // Replaces the whole layout, opacity and mirroring included, but leaves the selection, the
    // tilt choice and the calibration as edited.
    layout = dw::TouchLayout::Default();
    Refresh();
    PanelSupport::PlayClick();
}

void TouchLayoutEditorView::OnTiltClick() {
    tiltSteering = !tiltSteering;
    Refresh();
    PanelSupport::PlayClick();
}

void TouchLayoutEditorView::OnCalibrateClick() {
    // Changes the working copy only, so the new zero takes effect with Done. None of the widgets
    // shows it, hence no `Refresh`.
    tiltZeroDegrees = dw::Tilt::RollDegrees();
    PanelSupport::PlayClick();
}

void TouchLayoutEditorView::OnDoneClick() {
    PlayerData::ControlsData data;
    // All three edited values must be filled in before applying and saving; one left out would go
    // to both places with its initial value.
    data.touchLayout = layout;
    data.tiltSteering = tiltSteering;
    data.tiltZeroDegrees = tiltZeroDegrees;
    data.ApplyToKit();
    data.Save();
    SetViewActive(false);
    PanelSupport::PlayClick();
}

void TouchLayoutEditorView::Refresh() {
    refreshing = true;
    if (HandlesArea) {
        for (TouchLayoutHandle* handle : HandlesArea->GetComponentsInChildren<TouchLayoutHandle>(true)) {
            dw::RectTransform* rect = RectOf(handle->gameObject());
            if (!rect)
                continue;
            const glm::vec2 at = layout.ShownPosition(handle->kind);
            const float size = layout.PlaceShownAs(handle->kind).size;
            // Both anchors sit on the same point, so the size delta is the handle's full size, and
            // with a centred pivot and zero offset its centre lies exactly there: a share of 0.25
            // across 1920 units is 480.
            rect->SetAnchorMin(at);
            rect->SetAnchorMax(at);
            rect->SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({0.0f, 0.0f});
            rect->SetSizeDelta({size, size});
            if (auto* face = handle->GetComponent<dw::UiImage>()) {
                dw::Color tint = handle->kind == selected ? kSelectedTint : dw::Color(1.0f, 1.0f, 1.0f, 1.0f);
                tint.a = layout.opacity;
                face->SetColor(tint);
            }
        }
    }
    if (SizeSlider)
        SizeSlider->SetValue(layout.PlaceShownAs(selected).size);
    if (OpacitySlider)
        OpacitySlider->SetValue(layout.opacity);
    if (SelectedLabel)
        SelectedLabel->SetText("SIZE OF " + std::string(dw::EnumToName(selected)));
    if (TiltGroup)
        TiltGroup->SetActive(dw::Tilt::Available());
    if (TiltLabel)
        TiltLabel->SetText(tiltSteering ? "TILT ON" : "TILT OFF");
    // Every path must reach this line, which is why the loop skips a handle with `continue`. Left
    // set, the flag would make both slider handlers ignore the player.
    refreshing = false;
}

}  // namespace Velmora::Dentwork::View
