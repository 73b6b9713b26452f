#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/generic/ManagerHandle.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

/// The settings popup: sound and music volume sliders, vibration and notification toggles drawn as
/// knobs, a slow-motion toggle, and Apply, which stores the settings and closes the panel.
class SettingPanelView : public dw::Behaviour {
public:
    /// Shows the panel with the current settings and pops it in, or hides it.
    void SetViewActive(bool isActive);
    /// Inverts the vibration setting, places its knob and vibrates when it was turned on.
    void OnViberationToggleClick();
    /// Inverts the notification setting and places its knob.
    void OnNotificationToggleClick();
    /// Inverts the slow-motion setting and places its knob.
    void OnSlowMotionToggleClick();
    /// Sets the sound volume (0..1) at once.
    void OnSoundSliderValueChange(float value);
    /// Sets the music volume (0..1) at once.
    void OnMusicSliderValueChange(float value);
    /// Stores the four settings in the player data file and closes the panel.
    void OnApplyButtonClick();
    /// Opens the touch layout editor over the panel.
    void OnControlsButtonClick();
    /// Anchors `toggleKnob` at the right end of its track when `isOn`, at the left end otherwise.
    void SetToggleKnobStatus(dw::UiImage* toggleKnob, bool isOn);
    /// Pops in the title, the body and the Apply button one after another (1.15 s).
    void StartScreenAimation();

    /// Caches the settings manager.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("ViberationToggleKnob", ViberationToggleKnob);
        v("NotificationToggleKnob", NotificationToggleKnob);
        v("SlowMotionToggleKnob", SlowMotionToggleKnob);
        v("SoundSlider", SoundSlider);
        v("MusicSlider", MusicSlider);
        v("TittleLogo", TittleLogo);
        v("PanelBodyContainer", PanelBodyContainer);
        v("ApplyButton", ApplyButton);
        v.Method("OnViberationToggleClick", &SettingPanelView::OnViberationToggleClick);
        v.Method("OnNotificationToggleClick", &SettingPanelView::OnNotificationToggleClick);
        v.Method("OnSlowMotionToggleClick", &SettingPanelView::OnSlowMotionToggleClick);
        v.Method("OnSoundSliderValueChange", &SettingPanelView::OnSoundSliderValueChange);
        v.Method("OnMusicSliderValueChange", &SettingPanelView::OnMusicSliderValueChange);
        v.Method("OnApplyButtonClick", &SettingPanelView::OnApplyButtonClick);
        v.Method("OnControlsButtonClick", &SettingPanelView::OnControlsButtonClick);
    }

private:
    dw::Ref<dw::UiImage> ViberationToggleKnob;    // content
    dw::Ref<dw::UiImage> NotificationToggleKnob;  // content
    dw::Ref<dw::UiImage> SlowMotionToggleKnob;    // content
    dw::Ref<dw::Slider> SoundSlider;              // content: value 0..1
    dw::Ref<dw::Slider> MusicSlider;              // content: value 0..1
    dw::Ref<dw::GameObject> TittleLogo;           // content: pops in first
    dw::Ref<dw::GameObject> PanelBodyContainer;   // content: pops in second
    dw::Ref<dw::GameObject> ApplyButton;          // content: pops in last
    Generic::ManagerHandle<Manager::GameSettingsManager>
        gameSettingsManager;    // cached when the panel is created
    dw::TweenHandle popInCall;  // the pending start of the pop-in after the last opening
};

}  // namespace Velmora::Dentwork::View
