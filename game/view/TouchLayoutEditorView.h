#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehiclekit/TouchLayout.h"

namespace Velmora::Dentwork::View {

/// The touch layout editor, opened from the settings panel: the six driving buttons drawn where
/// they sit in a run, to be dragged into place; the selected one's size and everyone's opacity on
/// two sliders; mirroring for left-handed play; back to the default layout; tilt steering with
/// its calibration where the device can tilt. Done stores the controls in their own file.
class TouchLayoutEditorView : public dw::Behaviour {
public:
    /// Opens the editor on the controls in use, or closes it without storing.
    void SetViewActive(bool isActive);
    /// Whether the editor is open.
    bool IsActive() const;
    /// The layout being edited.
    const dw::TouchLayout& Layout() const { return layout; }
    /// Makes `kind` the button the size slider resizes.
    void Select(dw::DrivingButtonKind kind);
    /// Moves `kind` to be shown centred at `shown` (share of the screen), kept on the screen.
    void MoveTo(dw::DrivingButtonKind kind, glm::vec2 shown);
    /// A screen point (pixels) as a share of the editor's area.
    glm::vec2 ScreenShare(glm::vec2 screenPoint) const;

    /// Resizes the selected button (reference pixels).
    void OnSizeSliderValueChange(float value);
    /// Sets the buttons' opacity (0..1).
    void OnOpacitySliderValueChange(float value);
    /// Mirrors the layout left to right.
    void OnMirrorClick();
    /// Back to the shipped layout.
    void OnResetClick();
    /// Turns tilt steering on or off.
    void OnTiltClick();
    /// Takes the device's present turn as straight ahead.
    void OnCalibrateClick();
    /// Stores the controls, makes them live and closes the editor.
    void OnDoneClick();

    template <class V>
    void Reflect(V& v) {
        v("HandlesArea", HandlesArea);
        v("SizeSlider", SizeSlider);
        v("OpacitySlider", OpacitySlider);
        v("SelectedLabel", SelectedLabel);
        v("TiltGroup", TiltGroup);
        v("TiltLabel", TiltLabel);
        v.Method("OnSizeSliderValueChange", &TouchLayoutEditorView::OnSizeSliderValueChange);
        v.Method("OnOpacitySliderValueChange", &TouchLayoutEditorView::OnOpacitySliderValueChange);
        v.Method("OnMirrorClick", &TouchLayoutEditorView::OnMirrorClick);
        v.Method("OnResetClick", &TouchLayoutEditorView::OnResetClick);
        v.Method("OnTiltClick", &TouchLayoutEditorView::OnTiltClick);
        v.Method("OnCalibrateClick", &TouchLayoutEditorView::OnCalibrateClick);
        v.Method("OnDoneClick", &TouchLayoutEditorView::OnDoneClick);
    }

private:
    /// Places the handles, the sliders and the labels after the layout being edited.
    void Refresh();
    /// The editor's area in canvas units (the screen as the buttons see it).
    glm::vec2 AreaSize() const;

    dw::Ref<dw::GameObject> HandlesArea;  // content: full-screen parent of the six handles
    dw::Ref<dw::Slider> SizeSlider;       // content: 100..320 reference pixels
    dw::Ref<dw::Slider> OpacitySlider;    // content: 0.15..1
    dw::Ref<dw::Text> SelectedLabel;      // content: names the selected button
    dw::Ref<dw::GameObject> TiltGroup;    // content: the tilt controls, shown where tilt exists
    dw::Ref<dw::Text> TiltLabel;          // content: "TILT ON" / "TILT OFF"
    dw::TouchLayout layout;               // the layout being edited
    bool tiltSteering = false;            // the tilt choice being edited
    float tiltZeroDegrees = 0.0f;         // the calibration being edited
    dw::DrivingButtonKind selected = dw::DrivingButtonKind::Gas;
    bool refreshing = false;  // the sliders are being set from the layout, not by the player
};

}  // namespace Velmora::Dentwork::View
