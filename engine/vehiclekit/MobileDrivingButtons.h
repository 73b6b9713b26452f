#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vehiclekit/DrivingButton.h"
#include "engine/vehiclekit/DrivingInput.h"
#include "engine/vehiclekit/TouchLayout.h"

namespace dw {

class GameObject;
class RectTransform;
class Sprite;
class Texture;

/// The on-screen driving controls (gas, brake, left, right, boost, handbrake), drawn with
/// generated sprites on their own canvas while the kit's settings turn them on. The keyboard and
/// a gamepad feed the same inputs. Game code may press a control itself (the game holds the gas
/// while boosting). One instance is reachable class-wide.
class MobileDrivingButtons : public Behaviour {
public:
    MobileDrivingButtons();
    ~MobileDrivingButtons() override;

    /// The live instance, or null.
    static MobileDrivingButtons* Instance();

    /// True while the control is held on screen, pressed by code, or held on a device.
    bool IsPressed(DrivingButtonKind kind) const;
    /// Presses or releases the control from code (independent of touches and devices).
    void SetPressed(DrivingButtonKind kind, bool pressed);
    /// The on-screen button of `kind`, or null before the layout exists.
    DrivingButton* Button(DrivingButtonKind kind) const;
    /// Every input combined: screen, code, keyboard and gamepad.
    DrivingInput CurrentInput() const;
    /// Places, sizes and shades the buttons after the kit's touch layout, pulled inside the screen.
    void ApplyTouchLayout();
    /// The object that is moved for the button of `kind`: the button, or the group holding it
    /// directly under this object (a boost button inside its gauge), or null.
    RectTransform* Placeable(DrivingButtonKind kind) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v("buildLayout", buildLayout);
        v("sortingOrder", sortingOrder);
        v("turnOnScreenControlsOn", turnOnScreenControlsOn);
    }

    /// Whether the buttons are made at start (false when content supplies its own DrivingButtons).
    bool buildLayout = true;
    /// Drawing order of the buttons' canvas.
    int sortingOrder = 50;
    /// Whether this instance switches the kit's on-screen controls on when it starts.
    bool turnOnScreenControlsOn = false;

private:
    void BuildLayout();
    void FindButtons();
    bool ScreenHeld(DrivingButtonKind kind) const;

    std::array<Ref<DrivingButton>, 6> buttons_;
    std::array<bool, 6> setByCode_{};
    std::array<float, 6> authoredSize_{};  // each placeable's width as built, reference pixels
    TouchLayout appliedLayout_;
    glm::vec2 appliedScreen_{0.0f};
    bool layoutApplied_ = false;
    Ref<GameObject> canvas_;
    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace dw
