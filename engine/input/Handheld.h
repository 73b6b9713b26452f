#pragma once

namespace dw {

/// The device's vibration motor. On the desktop a connected gamepad rumbles instead; with none,
/// each pulse is a log line.
class Handheld {
public:
    /// Length of one pulse in milliseconds.
    static constexpr int kPulseMilliseconds = 400;
    /// Vibrates once: rumbles the gamepads when there are any, else logs the pulse.
    static void Vibrate();
    /// Number of Vibrate calls since the program started.
    static int VibrationCount();
};

}  // namespace dw
