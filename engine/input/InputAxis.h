#pragma once

#include <string>

#include "engine/input/KeyCode.h"

namespace dw {

/// One virtual axis ("Horizontal", "Vertical"): two keys on each side, smoothed the usual way,
/// combined with a gamepad stick axis. Values run from -1 to 1.
class InputAxis {
public:
    /// How an axis is wired and smoothed.
    struct Settings {
        std::string name;
        KeyCode negative = KeyCode::None;
        KeyCode positive = KeyCode::None;
        KeyCode altNegative = KeyCode::None;
        KeyCode altPositive = KeyCode::None;
        /// Units per second the value moves towards a held direction.
        float sensitivity = 3.0f;
        /// Units per second the value falls back to 0 with no key held.
        float gravity = 3.0f;
        /// With a key held the other way, the value jumps to 0 before moving.
        bool snap = true;
        /// Stick values closer to 0 than this count as 0; the rest is rescaled to 0…1.
        float stickDeadZone = 0.19f;
    };

    explicit InputAxis(Settings settings) : settings_(std::move(settings)) {}

    /// Advances the smoothing by `seconds` with the keys' direction (-1, 0 or 1) and the stick's
    /// raw value (-1 to 1).
    void Advance(float seconds, int keyDirection, float stick);

    /// The wiring.
    const Settings& settings() const { return settings_; }
    /// The smoothed value (the larger of keys and stick).
    float value() const { return override_ ? overrideValue_ : Combined(keyValue_); }
    /// The unsmoothed value: -1, 0 or 1 from the keys, else the stick after its dead zone.
    float rawValue() const {
        return override_ ? overrideValue_ : Combined(static_cast<float>(keyDirection_));
    }
    /// Replaces both values with `value` until ClearOverride (on-screen buttons, automation).
    void SetOverride(float value);
    /// Gives the axis back to the keys and stick.
    void ClearOverride() { override_ = false; }
    /// True while an override is in place.
    bool overridden() const { return override_; }
    /// Drops the smoothed state (focus lost).
    void Reset();

private:
    float Combined(float keys) const;

    Settings settings_;
    float keyValue_ = 0.0f;
    int keyDirection_ = 0;
    float stick_ = 0.0f;
    bool override_ = false;
    float overrideValue_ = 0.0f;
};

}  // namespace dw
