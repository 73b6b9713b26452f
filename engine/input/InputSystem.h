#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include <SDL_events.h>
#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/input/Gamepads.h"
#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Pointer.h"

namespace dw {

class Engine;

/// Keyboard, mouse, touch and gamepad state for one frame, built from the platform events the
/// window module raises and from simulated input (automation console, tests). Both kinds queue up
/// and are applied together at the start of the next frame, so a key's Down and Up edges, and a
/// pointer's down and up flags, hold for exactly the one frame in which they are applied.
class InputSystem : public EngineModule {
public:
    /// Number of mouse buttons tracked: 0 left, 1 right, 2 middle.
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input module of the running engine, or null.
    static InputSystem* Current();

    /// Ends last frame's edges, applies the queued input, then advances the axes.
    void BeginFrame() override;

    /// True while `key` is held.
    bool GetKey(KeyCode key) const;
    /// True in the frame `key` went down.
    bool GetKeyDown(KeyCode key) const;
    /// True in the frame `key` went up.
    bool GetKeyUp(KeyCode key) const;
    /// GetKey by key name (see KeyCodeFromName); an unknown name logs an error and reads false.
    bool GetKey(std::string_view name) const;
    /// GetKeyDown by key name.
    bool GetKeyDown(std::string_view name) const;
    /// GetKeyUp by key name.
    bool GetKeyUp(std::string_view name) const;

    /// The smoothed value of a virtual axis ("Horizontal", "Vertical"), -1 to 1; an unknown name
    /// logs an error and reads 0.
    float GetAxis(std::string_view name) const;
    /// The unsmoothed value of a virtual axis.
    float GetAxisRaw(std::string_view name) const;
    /// Pins an axis at `value` (-1 to 1) until ClearAxisOverride; false for an unknown axis.
    bool SetAxisOverride(std::string_view name, float value);
    /// Gives an axis back to its keys and stick.
    void ClearAxisOverride(std::string_view name);
    /// The virtual axes, in the order they are set up.
    const std::vector<InputAxis>& axes() const { return axes_; }

    /// True while mouse button `button` (0 left, 1 right, 2 middle) is held.
    bool GetMouseButton(int button) const;
    /// True in the frame the mouse button went down.
    bool GetMouseButtonDown(int button) const;
    /// True in the frame the mouse button went up.
    bool GetMouseButtonUp(int button) const;
    /// The mouse position in pixels from the bottom-left corner.
    glm::vec2 mousePosition() const;
    /// Wheel movement this frame (x right, y away from the user).
    glm::vec2 mouseScrollDelta() const { return scrollDelta_; }

    /// Every pointer of this frame: the mouse once it has been seen, and each finger that
    /// touches or lifted in this frame, in the order they appeared. The UI reads this list.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    /// The pointer with `id`, or null.
    const Pointer* FindPointer(int id) const;
    /// Number of fingers in the list (touching, or lifted this frame).
    int touchCount() const;
    /// The `index`-th finger of the list.
    const Pointer& GetTouch(int index) const;

    /// The gamepads.
    Gamepads& gamepads() { return gamepads_; }
    /// The gamepads (read-only).
    const Gamepads& gamepads() const { return gamepads_; }

    /// Presses `key` as a keyboard would; applied at the next frame's start.
    void SimulateKeyDown(KeyCode key);
    /// Releases `key`; applied at the next frame's start.
    void SimulateKeyUp(KeyCode key);
    /// Puts pointer `id` down at `position` (pixels from the bottom-left); Pointer::kMouseId
    /// presses the left mouse button.
    void SimulatePointerDown(int id, glm::vec2 position);
    /// Moves pointer `id` (the mouse may move without being pressed).
    void SimulatePointerMove(int id, glm::vec2 position);
    /// Lifts pointer `id` at `position`.
    void SimulatePointerUp(int id, glm::vec2 position);
    /// Screen size in pixels used for touch and mouse events that name no window.
    void SetFallbackScreenSize(glm::ivec2 pixels) { fallbackScreen_ = pixels; }

private:
    struct Queued {
        enum class Kind {
            KeyDown,
            KeyUp,
            ReleaseAll,
            PointerDown,
            PointerMove,
            PointerUp,
            MouseDown,
            MouseUp,
            Scroll,
            PadButtonDown,
            PadButtonUp,
            PadAxis
        };
        Kind kind;
        int code = 0;
        int id = 0;
        glm::vec2 position{0.0f};
    };
    struct KeyState {
        bool held = false, down = false, up = false;
    };

    void HandleEvent(const SDL_Event& event);
    void Apply(const Queued& q);
    void ApplyPointer(const Queued& q);
    void SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);
    int TouchIdFor(SDL_FingerID finger, bool allocate);
    glm::vec2 ToScreen(uint32_t windowId, float x, float y, bool normalized) const;
    InputAxis* FindAxis(std::string_view name);
    const InputAxis* FindAxisLogged(std::string_view name) const;
    Pointer* FindPointerMutable(int id);
    int KeyDirection(const InputAxis::Settings& s) const;

    SubscriptionId subscription_ = 0;
    std::vector<Queued> queue_;
    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<KeyState, kMouseButtons> mouseButtons_{};
    std::vector<Pointer> pointers_;
    std::map<SDL_FingerID, int> fingerIds_;
    std::vector<InputAxis> axes_;
    glm::vec2 scrollDelta_{0.0f};
    glm::ivec2 fallbackScreen_{0, 0};
    Gamepads gamepads_;
};

}  // namespace dw
