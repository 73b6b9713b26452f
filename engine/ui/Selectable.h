#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace dw {

/// How a selectable shows its state on its target graphic.
enum class SelectableTransition { None, ColorTint };

/// Base of the controls (button, toggle, slider): an interactable flag and visual states shown by
/// tinting a target graphic (normal, pressed, disabled).
class Selectable : public Behaviour, public PointerHandler {
public:
    /// The tints of each visual state.
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;

        template <class V>
        void Reflect(V& v) {
            v("normalColor", normalColor);
            v("pressedColor", pressedColor);
            v("disabledColor", disabledColor);
            v("colorMultiplier", colorMultiplier);
        }
    };

    /// Whether the control reacts to the player.
    bool interactable() const { return interactable_; }
    /// Turns the control on or off; the target graphic shows the disabled tint while off.
    void SetInteractable(bool value);
    /// Interactable and active.
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
    /// The graphic tinted by the state.
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    /// True while a pointer holds the control down.
    bool IsPressed() const { return pressedCount_ > 0; }

    bool HandlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Down; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("interactable", interactable_);
        v("transition", transition_);
        v("targetGraphic", targetGraphic_);
        v("colors", colors_);
    }

protected:
    /// Shows the current state on the target graphic.
    void RefreshState();

private:
    bool interactable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    int pressedCount_ = 0;
};

}  // namespace dw

DW_ENUM_NAMES(dw::SelectableTransition, {dw::SelectableTransition::None, "None"},
              {dw::SelectableTransition::ColorTint, "ColorTint"});
