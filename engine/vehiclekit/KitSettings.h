#pragma once

#include <string>

#include "engine/vehiclekit/TouchLayout.h"

namespace dw {

/// The vehicle kit's global settings, shared by every vehicle and the on-screen controls.
class KitSettings {
public:
    /// The settings in use (one set for the application).
    static KitSettings& Instance();

    /// Whether the on-screen driving buttons are shown and read.
    bool mobileControlsEnabled = false;
    /// Whether the keyboard drives (arrows or WASD, space for the handbrake, shift for boost).
    bool keyboardEnabled = true;
    /// Whether a gamepad drives (triggers, left stick, A for boost, B for the handbrake).
    bool gamepadEnabled = true;
    /// Name of the layer of vehicle bodies.
    std::string vehicleLayerName = "Vehicle";
    /// Name of the layer of body panels; it never collides with the vehicle layer, so a panel
    /// that comes off does not fight the body it came from.
    std::string panelLayerName = "VehiclePanel";
    /// Name of the layer of the wheels and panels that came off and stay in the world; it never
    /// collides with the vehicle and panel layers, so the wreck never changes a vehicle's damage.
    std::string wreckLayerName = "VehicleWreck";
    /// Whether turning the device steers (where it has an accelerometer, see Tilt).
    bool tiltSteeringEnabled = false;
    /// The device's turn that counts as straight ahead, degrees (set by calibrating at rest).
    float tiltZeroDegrees = 0.0f;
    /// The turn from straight ahead that asks for full lock, degrees.
    float tiltFullLockDegrees = 25.0f;
    /// Turns smaller than this steer nowhere, degrees (a hand is never still).
    float tiltDeadZoneDegrees = 2.0f;
    /// Where the on-screen driving buttons sit, how large and how opaque they are.
    TouchLayout touchLayout = TouchLayout::Default();
    /// Most wheels and panels that came off a vehicle staying in the world; past it the oldest out
    /// of view goes.
    int maxWreckPieces = 12;
    /// Whether a hard crash slows time down for a moment (CrashEffects).
    bool slowMotion = true;
    /// Whether a hard crash cuts the chase camera to a side view of the impact for a moment.
    bool crashCamera = true;
    /// Level of the vehicles' own sounds (engine, crashes), 0 to 1: the game's sound setting.
    float soundVolume = 1.0f;
    /// Silences the vehicles' own sounds (they keep running).
    bool soundMuted = false;

    /// The factor on every vehicle sound: soundVolume, or 0 while muted.
    float SoundLevel() const;

    /// Back to the values above (tests).
    void Reset() { *this = KitSettings(); }
};

}  // namespace dw
