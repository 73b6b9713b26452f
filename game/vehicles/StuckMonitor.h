#pragma once

namespace dw {
class CarController;
}  // namespace dw

namespace Velmora::Dentwork::Vehicles::Core {

class VehicleBehaviour;

/// Watches a player vehicle that is held off the ground with the throttle open and barely moving,
/// and after its owner's maxResetSpawnTime of that puts it back upright along the segment's start
/// direction. Keeps the accumulated time in the owner's currentResetTimer.
class StuckMonitor {
public:
    /// A monitor of `owner`'s vehicle.
    explicit StuckMonitor(VehicleBehaviour& owner);
    StuckMonitor(const StuckMonitor&) = delete;
    StuckMonitor& operator=(const StuckMonitor&) = delete;

    /// One physics step of `seconds`, while the owner's stuck check is on.
    void Step(float seconds);

private:
    /// Below this speed, km/h, a vehicle in the air with the throttle open counts as stuck.
    static constexpr float kStuckSpeedKmh = 5.0f;

    /// The vehicle is in the air, slow, not frozen, and the driver holds the throttle.
    static bool IsHeldUp(const dw::CarController& controller);
    /// Turns the vehicle upright along the start point's yaw and lifts it forward.
    void PutBack();

    VehicleBehaviour& owner_;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
