#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace dw {

/// The full-screen UI of one house advertisement: a root canvas sorted above every other canvas,
/// a dimmed background that catches every pointer, a panel with the title and the countdown, and
/// a close button that appears when the countdown ends. The objects survive scene loads and are
/// destroyed with Remove.
class HouseAdOverlay {
public:
    /// Path of the close button below the overlay root, for automation.
    static constexpr const char* kCloseButtonPath = "HouseAdOverlay/Panel/CloseButton";

    /// Builds the overlay; `onClose` runs when the close button is clicked.
    HouseAdOverlay(AdFormat format, const std::string& title, std::function<void()> onClose);
    ~HouseAdOverlay();
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

    /// Shows `secondsLeft` (rounded up) in the countdown text; at 0 shows the close button.
    void SetSecondsLeft(double secondsLeft);
    /// Takes the overlay off the screen (the objects go at the end of the frame).
    void Remove();
    /// False once the overlay's objects were destroyed, by Remove or by anything else.
    bool Exists() const { return static_cast<bool>(root_); }
    /// The root object, or null.
    GameObject* root() const { return root_.Get(); }
    /// The close button (inactive until the countdown ends), or null.
    Button* closeButton() const { return closeButton_.Get(); }
    /// The countdown text, or null.
    Text* countdownText() const { return countdown_.Get(); }

private:
    AdFormat format_;
    Ref<GameObject> root_;
    Ref<Text> countdown_;
    Ref<Button> closeButton_;
};

}  // namespace dw
