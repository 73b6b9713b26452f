/*
 * Connects the settings popup's sliders, toggles and buttons to the settings manager and animates
 * the panel in. Opening copies the manager's current values into the controls and then starts the
 * pop-in, so the pieces scale up already showing the right state. Each toggle handler inverts its
 * setting through the manager and places the knob from the value it reads back, while the slider
 * handlers pass their value straight on. Those changes reach the manager at once, but only Apply
 * calls `ApplyChanges`; hiding the panel through `SetViewActive` does not.
 */
#include "game/view/SettingPanelView.h"

#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/generic/ExtensionMethods.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSettingsManager.h"
#include "game/view/PanelSupport.h"
#include "game/view/TouchLayoutEditorView.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kPopInDelay = 0.25f;  // seconds after opening before the title pops in
constexpr float kPopSeconds = 0.3f;   // each piece's pop
constexpr int32_t kKnobInset = 30;    // canvas units from the track's end to the knob's centre

// Scales `piece` from nothing to full size with an overshoot, then runs `next`.
void PopIn(const dw::Ref<dw::GameObject>& piece, std::function<void()> next) {
    // An unassigned piece must not break the chain: the pieces after it have been scaled to zero
    // and would stay invisible if `next` were dropped here.
    if (!piece) {
        if (next)
            next();
        return;
    }
    dw::TweenHandle pop = dw::Tween::Scale(*piece->transform(), 1.0f, kPopSeconds).SetEase(dw::Ease::OutBack);
    if (next)
        pop.OnComplete(std::move(next));
}

}  // namespace

void SettingPanelView::Awake() {
    gameSettingsManager = Manager::GameSettingsManager::Instance();
}

void SettingPanelView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (!isActive)
        return;
    if (Manager::GameSettingsManager* settings = gameSettingsManager.Get()) {
        if (SoundSlider)
            SoundSlider->SetValue(settings->SoundVolume());
        if (MusicSlider)
            MusicSlider->SetValue(settings->MusicVolume());
        SetToggleKnobStatus(NotificationToggleKnob.Get(), settings->IsNotification());
        SetToggleKnobStatus(ViberationToggleKnob.Get(), settings->IsViberation());
        SetToggleKnobStatus(SlowMotionToggleKnob.Get(), settings->IsSlowMotion());
    }
    StartScreenAimation();
}

void SettingPanelView::OnViberationToggleClick() {
    Manager::GameSettingsManager* settings = gameSettingsManager.Get();
    if (!settings)
        return;
    settings->SetIsViberation(!settings->IsViberation());
    SetToggleKnobStatus(ViberationToggleKnob.Get(), settings->IsViberation());
    // The game manager vibrates only when vibration is on, so the device answers a switch-on alone.
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        game->DoViberationEffect();
    PanelSupport::PlayClick();
}

void SettingPanelView::OnSlowMotionToggleClick() {
    Manager::GameSettingsManager* settings = gameSettingsManager.Get();
    if (!settings)
        return;
    settings->SetIsSlowMotion(!settings->IsSlowMotion());
    SetToggleKnobStatus(SlowMotionToggleKnob.Get(), settings->IsSlowMotion());
    PanelSupport::PlayClick();
}

void SettingPanelView::OnNotificationToggleClick() {
    Manager::GameSettingsManager* settings = gameSettingsManager.Get();
    if (!settings)
        return;
    settings->SetIsNotification(!settings->IsNotification());
    SetToggleKnobStatus(NotificationToggleKnob.Get(), settings->IsNotification());
    PanelSupport::PlayClick();
}

void SettingPanelView::OnSoundSliderValueChange(float value) {
    if (Manager::GameSettingsManager* settings = gameSettingsManager.Get())
        settings->ChangeSoundVolume(value);
}

void SettingPanelView::OnMusicSliderValueChange(float value) {
    if (Manager::GameSettingsManager* settings = gameSettingsManager.Get())
        settings->ChangeMusicVolume(value);
}

void SettingPanelView::OnApplyButtonClick() {
    // Without a manager nothing is stored, but the panel still closes, so the player cannot get
    // stuck in it.
    if (Manager::GameSettingsManager* settings = gameSettingsManager.Get())
        settings->ApplyChanges();
    SetViewActive(false);
    PanelSupport::PlayClick();
}

void SettingPanelView::OnControlsButtonClick() {
    // The editor is part of the panel's content, above the panel itself.
    if (auto* editor = gameObject()->GetComponentInChildren<TouchLayoutEditorView>(true))
        editor->SetViewActive(true);
    PanelSupport::PlayClick();
}

void SettingPanelView::SetToggleKnobStatus(dw::UiImage* toggleKnob, bool isOn) {
    if (!toggleKnob)
        return;
    auto* rect = dynamic_cast<dw::RectTransform*>(toggleKnob->transform());
    if (!rect)
        return;
    // The inset changes sign with the side because the offset is measured from the anchor: -30
    // puts the knob 30 units left of the track's right end, +30 puts it 30 units right of the left
    // end.
    if (isOn)
        Generic::ExtensionMethods::SetAnchor(*rect, Generic::AnchorPresets::MiddleRight, -kKnobInset, 0);
    else
        Generic::ExtensionMethods::SetAnchor(*rect, Generic::AnchorPresets::MiddleLeft, kKnobInset, 0);
}

void SettingPanelView::StartScreenAimation() {
    for (const dw::Ref<dw::GameObject>& piece : {TittleLogo, PanelBodyContainer, ApplyButton}) {
        if (piece) {
            // A pop still running from an earlier opening would go on writing the scale, so it is
            // killed before the piece is set to zero.
            dw::Tween::KillAll(*piece->transform());
            piece->transform()->SetLocalScale(glm::vec3(0.0f));
        }
    }
    // Reopening within the 0.25 s delay would otherwise leave two calls pending and start the
    // chain twice.
    popInCall.Kill();
    // Each pop starts when the one before completes: title at 0.25 s, body at 0.55 s, Apply at
    // 0.85 s, done at 1.15 s. A missing piece takes no time, so without a body Apply would start
    // at 0.55 s. The pieces are captured by value, so the callbacks do not reach back into the
    // panel.
    popInCall = dw::Tween::DelayedCall(
        kPopInDelay, [title = TittleLogo, body = PanelBodyContainer, apply = ApplyButton] {
            PopIn(title, [body, apply] { PopIn(body, [apply] { PopIn(apply, nullptr); }); });
        });
    popInCall.SetTarget(this);
}

}  // namespace Velmora::Dentwork::View
