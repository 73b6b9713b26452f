#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/vehiclekit/DrivingButton.h"

namespace Velmora::Dentwork::View {

class TouchLayoutEditorView;

/// One driving button's stand-in in the touch layout editor: pressing it selects it, dragging it
/// moves it.
class TouchLayoutHandle : public dw::Behaviour, public dw::PointerHandler {
public:
    /// The driving button this stands for.
    dw::DrivingButtonKind kind = dw::DrivingButtonKind::Gas;

    bool HandlesPointer(dw::PointerEventKind eventKind) const override {
        return eventKind == dw::PointerEventKind::Down || eventKind == dw::PointerEventKind::Drag;
    }
    /// Selects this button in the editor.
    void OnPointerDown(dw::PointerEventData& data) override;
    /// Notes where on the button the finger holds it.
    void OnBeginDrag(dw::PointerEventData& data) override;
    /// Moves the button with the finger.
    void OnDrag(dw::PointerEventData& data) override;

    template <class V>
    void Reflect(V& v) {
        v("kind", kind);
    }

private:
    TouchLayoutEditorView* Editor() const;

    glm::vec2 grab{0.0f};  // finger minus button centre, share of the screen
};

}  // namespace Velmora::Dentwork::View
