#pragma once

#include <glm/glm.hpp>

namespace dw {

/// How far the device is turned like a steering wheel: the angle of the screen about its own
/// normal, from the accelerometer. A native phone build reads it through SDL's sensor API; the
/// web build feeds the browser's device orientation in through Feed. Desktops have neither, so
/// tilt is unavailable there.
class Tilt {
public:
    /// True once a reading can be had: an accelerometer is open or readings were fed in.
    static bool Available();
    /// The turn of the screen, degrees: 0 upright, positive with the right side lowered.
    static float RollDegrees();
    /// Takes a reading: the acceleration at rest in the device's portrait axes (x right, y up, z
    /// out of the screen; pointing away from the ground), m/s² or any scale.
    static void Feed(const glm::vec3& deviceUp);
    /// Takes a reading from the browser's device orientation: `beta` (front-back) and `gamma`
    /// (left-right) in degrees, as a deviceorientation event gives them.
    static void FeedDeviceOrientation(float betaDegrees, float gammaDegrees);
    /// Forgets readings and closes the sensor (tests, shutdown).
    static void Reset();
};

}  // namespace dw
