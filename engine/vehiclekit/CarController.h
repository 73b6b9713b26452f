#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/vehiclekit/BoostTank.h"
#include "engine/vehiclekit/DrivingInput.h"
#include "engine/vehiclekit/SteeringRamp.h"

class btRaycastVehicle;
class btRigidBody;

namespace dw {

class Collision;
class DamageModule;
class Rigidbody;
class VehicleRaycaster;
class WheelCollider;

/// Which wheels the engine turns.
enum class WheelDrive { Front, Rear, All };

/// A drivable vehicle on Bullet's raycast vehicle: the Rigidbody on this object is the body, four
/// WheelCollider children are the wheels (front left, front right, rear left, rear right). Reads
/// the on-screen buttons, the keyboard and a gamepad; drives with an engine torque curve up to a
/// top speed, brakes, a handbrake, speed-sensitive steering and boost. Collisions of its body go
/// first to the player-collision event (for the player vehicle) and then to its DamageModule.
class CarController : public Behaviour {
public:
    CarController();
    ~CarController() override;

    /// Raised from a collision begin of the current player vehicle that has contact points,
    /// before the vehicle's damage module sees that collision.
    static Event<CarController&, const Collision&>& OnPlayerCollision();
    /// Raised for the same collisions as OnPlayerCollision once the damage module has dented the
    /// vehicle and hit its panels, so read-outs can show the hit's result.
    static Event<CarController&, const Collision&>& OnPlayerCollisionDamaged();
    /// Makes `vehicle` the current player vehicle (null: none).
    static void SetPlayerVehicle(CarController* vehicle);
    /// The current player vehicle, or null.
    static CarController* PlayerVehicle();

    /// Whether the driver's inputs reach the vehicle.
    bool controlEnabled() const { return controlEnabled_; }
    /// Turns the driver's control on or off (off: no throttle, no steering).
    void SetControlEnabled(bool enabled) { controlEnabled_ = enabled; }
    /// Whether collisions dent the vehicle and hit its panels.
    bool deformationEnabled() const { return deformationEnabled_; }
    /// Turns collision damage on or off.
    void SetDeformationEnabled(bool enabled) { deformationEnabled_ = enabled; }
    /// True while any wheel touches the ground.
    bool isGrounded() const { return grounded_; }
    /// Speed over ground, km/h.
    float speed() const { return speedKmh_; }
    /// The accelerator input of the last physics step, 0 to 1.
    float throttleInput() const { return input_.gas; }
    /// The front wheels' steering angle of the last physics step, degrees, positive to the right.
    float steerAngle() const { return steerAngle_; }
    /// The inputs of the last physics step.
    const DrivingInput& input() const { return input_; }
    /// The vehicle body.
    Rigidbody* rigid() const;
    /// The damage module on this object, or null.
    DamageModule* damageModule() const;
    /// The wheels: front left, front right, rear left, rear right (entries may be null).
    std::array<WheelCollider*, 4> wheels() const;
    /// Sets wheel `slot` (0 front left, 1 front right, 2 rear left, 3 rear right).
    void SetWheel(int slot, WheelCollider* wheel);

    /// Whether this vehicle has boost.
    bool boostEnabled() const { return boost_.enabled; }
    /// The boost amount, 0 to 100.
    float boostAmount() const { return boost_.amount; }
    /// Seconds since boosting stopped, up to maxBoostRegenerationTime().
    float currentBoostRegenerationTime() const { return boost_.regenerationTime; }
    /// Seconds without boosting before the boost refills.
    float maxBoostRegenerationTime() const { return boost_.regenerationDelay; }
    /// True while boost acted in the last physics step.
    bool isBoosting() const { return boosting_; }
    /// The boost store (settings and state).
    BoostTank& boost() { return boost_; }

    /// Drives from `input` instead of the devices until ClearInputOverride (automation, AI).
    void SetInputOverride(const DrivingInput& input);
    /// Back to the devices.
    void ClearInputOverride() { overrideInput_ = false; }

    /// Repairs the vehicle: meshes, wheels and panels (through the damage module).
    void Repair();

    template <class V>
    void Reflect(V& v) {
        v("controlEnabled", controlEnabled_);
        v("deformationEnabled", deformationEnabled_);
        v("frontLeftWheel", wheels_[0]);
        v("frontRightWheel", wheels_[1]);
        v("rearLeftWheel", wheels_[2]);
        v("rearRightWheel", wheels_[3]);
        v("wheelDrive", wheelDrive);
        v("engineTorque", engineTorque);
        v("engineTorqueCurve", engineTorqueCurve);
        v("topSpeed", topSpeed);
        v("reverseTopSpeed", reverseTopSpeed);
        v("brakeTorque", brakeTorque);
        v("handbrakeTorque", handbrakeTorque);
        v("rollingResistance", rollingResistance);
        v("steering", steering);
        v("rollInfluence", rollInfluence);
        v("setCenterOfMass", setCenterOfMass);
        v("centerOfMass", centerOfMass);
        v("boostForce", boostForce);
        v("boostTopSpeed", boostTopSpeed);
        v("boost", boost_);
    }

    /// Which wheels the engine turns.
    WheelDrive wheelDrive = WheelDrive::Rear;
    /// Engine torque at the driven wheels at full throttle, newton-metres (all driven wheels together).
    float engineTorque = 2600.0f;
    /// Share of engineTorque by speed as a fraction of the top speed (0 to 1).
    AnimationCurve engineTorqueCurve;
    /// Highest forward speed the engine drives to, km/h.
    float topSpeed = 160.0f;
    /// Highest reverse speed, km/h.
    float reverseTopSpeed = 30.0f;
    /// Brake torque per wheel at full brake, newton-metres.
    float brakeTorque = 2500.0f;
    /// Brake torque on each rear wheel while the handbrake is held, newton-metres.
    float handbrakeTorque = 5000.0f;
    /// Rolling resistance per wheel when neither driving nor braking, newtons.
    float rollingResistance = 60.0f;
    /// Steering feel: ramp of held keys, lock by speed.
    SteeringRamp steering;
    /// How much cornering forces roll the body (0 none, 1 fully).
    float rollInfluence = 0.1f;
    /// Whether centerOfMass replaces the body's automatic centre of mass.
    bool setCenterOfMass = true;
    /// The body's centre of mass in local coordinates (a low one keeps the vehicle upright).
    glm::vec3 centerOfMass{0.0f, 0.2f, 0.0f};
    /// Extra pushing force while boosting, newtons.
    float boostForce = 6000.0f;
    /// Extra top speed while boosting, km/h.
    float boostTopSpeed = 40.0f;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool EnsureVehicle();
    void TearDownVehicle();
    void ApplyDriving(float dt);
    void PoseWheelModels();
    uint32_t AttachedWheelMask() const;

    bool controlEnabled_ = true;
    bool deformationEnabled_ = true;
    std::array<Ref<WheelCollider>, 4> wheels_;
    mutable CachedComponent<Rigidbody> rigid_;
    mutable CachedComponent<DamageModule> damageModule_;
    BoostTank boost_;

    DrivingInput input_;
    DrivingInput override_;
    bool overrideInput_ = false;
    bool grounded_ = false;
    bool boosting_ = false;
    float speedKmh_ = 0.0f;
    float steerAngle_ = 0.0f;  // degrees, positive to the right

    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btRigidBody* chassis_ = nullptr;
    uint32_t builtMask_ = 0;
    std::array<int, 4> wheelIndex_{-1, -1, -1, -1};  // Bullet wheel index per slot, -1 when off
};

}  // namespace dw

DW_ENUM_NAMES(dw::WheelDrive, {dw::WheelDrive::Front, "Front"}, {dw::WheelDrive::Rear, "Rear"},
              {dw::WheelDrive::All, "All"});
