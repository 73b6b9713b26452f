#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace dw {

class AutomationConsole;
class CarController;
class Engine;
class GameObject;

/// The automation console's driver: it drives the player vehicle with nothing but the keys a
/// player has (arrows for steering, W for gas, S for brake and reverse) pressed through the input
/// layer, frame by frame, either along the placed track's DrivingLine to its finish
/// ("drive-to-finish SECONDS") or straight at an object until the vehicle touches it
/// ("drive-into PATH SECONDS"). See docs/automation.md.
class ConsoleDriver {
public:
    ConsoleDriver(Engine& engine, std::ostream& out);
    ~ConsoleDriver();

    /// Adds "drive-to-finish SECONDS" and "drive-into PATH SECONDS" to `console`.
    static void AddCommands(AutomationConsole& console);

    /// Drives along the line to its end and on until the run takes control away (the finish).
    bool DriveToFinish(double seconds, std::string& problem);
    /// Steers at `target` at full gas until the vehicle's body touches it or one of its children.
    bool DriveInto(GameObject& target, double seconds, std::string& problem);

private:
    // Which keys to hold in the coming frame.
    struct Keys {
        bool gas = false;
        bool brake = false;
        float steer = 0.0f;  // -1 full left to 1 full right; turned into key presses
    };

    // Steering toward `target` (world) from the vehicle's pose, -1..1.
    static float SteerToward(const CarController& car, const glm::vec3& target);
    // Presses and releases keys so that the next frame drives with `keys`; runs that frame.
    void Step(const Keys& keys);
    // Lets go of every key this driver holds and runs a frame so the release lands.
    void ReleaseAll();
    // A player's way out of a standstill against something: back up with the wheel turned.
    void Reverse(Keys& keys, float steer);

    Engine& engine_;
    std::ostream& out_;
    float steerBalance_ = 0.0f;  // turns a proportional steer into left/right presses over frames
    bool left_ = false, right_ = false, gas_ = false, brake_ = false;
    double standstill_ = 0.0;    // seconds with gas held and the vehicle not moving
    double reversing_ = 0.0;     // seconds left of backing up
    float reverseSteer_ = 0.0f;  // steer held while backing up
};

}  // namespace dw
