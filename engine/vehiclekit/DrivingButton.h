#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumTraits.h"
#include "engine/ui/PointerHandler.h"

namespace dw {

/// The six on-screen driving controls.
enum class DrivingButtonKind { Gas, Brake, Left, Right, Boost, Handbrake };

/// One on-screen driving control. It follows the one pointer that pressed it, so a thumb on the
/// gas and another on the steering work at once and lifting one releases only its own button.
class DrivingButton : public Behaviour, public PointerHandler {
public:
    /// Which control this is.
    DrivingButtonKind kind = DrivingButtonKind::Gas;

    /// True while a pointer holds the button.
    bool isHeld() const { return held_; }
    /// The id of the pointer holding it (meaningless while not held).
    int pointerId() const { return pointerId_; }
    /// Opacity of the button's face while not held (0 to 1); held, it is stronger.
    float restOpacity() const { return restOpacity_; }
    /// Sets the face's opacity while not held and shows it.
    void SetRestOpacity(float opacity);

    bool HandlesPointer(PointerEventKind eventKind) const override {
        return eventKind == PointerEventKind::Down;
    }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("kind", kind);
    }

private:
    void Show(bool held);

    bool held_ = false;
    int pointerId_ = 0;
    float restOpacity_ = 0.6f;
};

}  // namespace dw

DW_ENUM_NAMES(dw::DrivingButtonKind, {dw::DrivingButtonKind::Gas, "Gas"},
              {dw::DrivingButtonKind::Brake, "Brake"}, {dw::DrivingButtonKind::Left, "Left"},
              {dw::DrivingButtonKind::Right, "Right"}, {dw::DrivingButtonKind::Boost, "Boost"},
              {dw::DrivingButtonKind::Handbrake, "Handbrake"});
