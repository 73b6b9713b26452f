#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/widgets/CircularScrollingList.h"

namespace Velmora::Dentwork::View {

/// The view of the UIGallery scene, the page that shows every UI widget and generated icon: it
/// supplies the circular list's boxes (the list boxes below the list object) and initialises the
/// list, and writes what the controls report into read-out texts, so a script or a screenshot
/// can see the widgets react. The scene binds the controls' events to its methods.
class UIGalleryView : public dw::Behaviour {
public:
    /// Supplies the list's boxes, initialises it and fills the read-outs.
    void Start() override;

    /// Counts a click of the gallery's button.
    void OnButtonClicked();
    /// Shows the slider's new value.
    void OnSliderValueChanged(float value);
    /// Shows the toggle's new state.
    void OnToggleValueChanged(bool isOn);
    /// Shows the number on the list box that came to rest in the centre.
    void OnListMovementEnd();

    template <class V>
    void Reflect(V& v) {
        v("circularList", circularList_);
        v("slider", slider_);
        v("toggle", toggle_);
        v("clickText", clickText_);
        v("sliderText", sliderText_);
        v("toggleText", toggleText_);
        v("listText", listText_);
        v.Method("OnButtonClicked", &UIGalleryView::OnButtonClicked);
        v.Method("OnSliderValueChanged", &UIGalleryView::OnSliderValueChanged);
        v.Method("OnToggleValueChanged", &UIGalleryView::OnToggleValueChanged);
        v.Method("OnListMovementEnd", &UIGalleryView::OnListMovementEnd);
    }

private:
    static void Show(const dw::Ref<dw::Text>& text, const std::string& value);

    dw::Ref<dw::CircularScrollingList> circularList_;
    dw::Ref<dw::Slider> slider_;
    dw::Ref<dw::Toggle> toggle_;
    dw::Ref<dw::Text> clickText_;
    dw::Ref<dw::Text> sliderText_;
    dw::Ref<dw::Text> toggleText_;
    dw::Ref<dw::Text> listText_;
    int clickCount_ = 0;
};

}  // namespace Velmora::Dentwork::View
