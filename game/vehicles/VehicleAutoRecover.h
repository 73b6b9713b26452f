#pragma once

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"

namespace dw {
class CarController;
}  // namespace dw

namespace Velmora::Dentwork::Vehicles::Core {

/// Puts the player vehicle back on its wheels on the road when it cannot drive on by itself: on
/// its roof or side, resting on something with no wheel on the ground, or fallen far below the
/// road, for more than a few seconds. It only moves the vehicle: damage, crushed parts, falls and
/// the run's other counts stay as they are. Works beside the run monitor's stuck check, which
/// only acts while the throttle is held.
class VehicleAutoRecover : public dw::Behaviour {
public:
    /// Seconds the vehicle has been unable to drive on, without a break.
    float StuckSeconds() const { return stuckSeconds; }
    /// Whether the vehicle cannot drive on in its present state.
    bool CannotDriveOn() const;
    /// Puts the vehicle upright on the nearest clear point of the road (from the placed segment's
    /// start to its end), facing down the road, dropHeight above it and at rest.
    void Recover();

    /// Every physics step: times a spell the vehicle cannot drive on and recovers after it.
    void FixedUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v("recoverAfterSeconds", recoverAfterSeconds);
        v("tippedAngle", tippedAngle);
        v("restingSpeed", restingSpeed);
        v("fallenDepth", fallenDepth);
        v("dropHeight", dropHeight);
    }

private:
    /// Whether a vehicle put at `at` facing `along` (flat, unit) would touch nothing else.
    bool IsClear(const glm::vec3& at, const glm::vec3& along) const;
    /// The placed segment's road: a line from its start point to its end point.
    struct Road {
        glm::vec3 start{0.0f};
        glm::vec3 along{0.0f, 0.0f, 1.0f};  // unit, down the road
        float length = 0.0f;                // metres
        /// The distance down the road of the point nearest `from`, within the road.
        float Nearest(const glm::vec3& from) const;
        /// The point `distance` metres down the road, kept within it.
        glm::vec3 At(float distance) const { return start + along * std::clamp(distance, 0.0f, length); }
    };
    /// The road of the placed segment; false when none is placed.
    bool FindRoad(Road& road) const;

    /// Seconds of a spell before the vehicle is put back (content).
    float recoverAfterSeconds = 3.0f;
    /// The vehicle counts as on its side or roof when its up leans further than this, degrees (content).
    float tippedAngle = 60.0f;
    /// Slower than this the vehicle is at rest, km/h (content).
    float restingSpeed = 5.0f;
    /// Further than this below the road the vehicle has fallen off it, metres (content).
    float fallenDepth = 15.0f;
    /// Height above the road the vehicle is put at, metres (content).
    float dropHeight = 1.0f;
    /// The current spell, seconds.
    float stuckSeconds = 0.0f;
    mutable dw::CachedComponent<dw::CarController> controller_;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
