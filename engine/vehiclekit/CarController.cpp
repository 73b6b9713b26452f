/*
 * Drives a four-wheeled vehicle through Bullet's raycast vehicle. Each fixed step first makes sure
 * the Bullet vehicle matches the present body and attached wheels, rebuilding it when they differ,
 * then reads the wheel contacts, picks one input source and turns it into engine force, brake and
 * steering per wheel. LateUpdate poses the wheel models from the same Bullet wheels. wheelIndex_
 * links the four slots to Bullet's own wheel numbers, so a slot is checked for -1 before its
 * Bullet wheel is used.
 */
#include "engine/vehiclekit/CarController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "engine/vehiclekit/VehicleRaycaster.h"
#include "engine/vehiclekit/WheelCollider.h"

namespace dw {

namespace {

constexpr float kMsToKmh = 3.6f;
const btVector3 kWheelDown(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);  // with y up this makes +z the rolling direction

// One slot shared by all controllers, made on first use so that it does not depend on the order in
// which statics of other files are initialised.
Ref<CarController>& PlayerSlot() {
    static Ref<CarController> player;
    return player;
}

bool IsFront(int slot) {
    return slot < 2;
}

}  // namespace

CarController::CarController() {
    // Full torque at standstill, falling evenly to 45 percent at top speed; at half the top speed
    // the share is 0.725.
    engineTorqueCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.45f);
}

CarController::~CarController() {
    TearDownVehicle();
}

Event<CarController&, const Collision&>& CarController::OnPlayerCollision() {
    static Event<CarController&, const Collision&> event;
    return event;
}

Event<CarController&, const Collision&>& CarController::OnPlayerCollisionDamaged() {
    static Event<CarController&, const Collision&> event;
    return event;
}

void CarController::SetPlayerVehicle(CarController* vehicle) {
    PlayerSlot() = vehicle;
}

CarController* CarController::PlayerVehicle() {
    return PlayerSlot().Get();
}

Rigidbody* CarController::rigid() const {
    return rigid_.Get(*this);
}

DamageModule* CarController::damageModule() const {
    return damageModule_.Get(*this);
}

std::array<WheelCollider*, 4> CarController::wheels() const {
    return {wheels_[0].Get(), wheels_[1].Get(), wheels_[2].Get(), wheels_[3].Get()};
}

void CarController::SetWheel(int slot, WheelCollider* wheel) {
    if (slot >= 0 && slot < 4)
        wheels_[static_cast<size_t>(slot)] = wheel;
}

void CarController::SetInputOverride(const DrivingInput& input) {
    // The input is copied and stays in force for later steps, so a driver that wants a change has
    // to pass a new one.
    override_ = input;
    overrideInput_ = true;
}

void CarController::Repair() {
    if (DamageModule* module = damageModule())
        module->Repair();
}

void CarController::Awake() {
    if (Rigidbody* body = rigid(); body && setCenterOfMass)
        body->SetCenterOfMass(centerOfMass);
    const KitSettings& settings = KitSettings::Instance();
    const int vehicleLayer = LayerMask::NameToLayer(settings.vehicleLayerName);
    const int panelLayer = LayerMask::NameToLayer(settings.panelLayerName);
    const int wreckLayer = LayerMask::NameToLayer(settings.wreckLayerName);
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world)
        return;
    // A negative index stands for a name without a layer, and pairs with such a layer are left
    // alone.
    if (vehicleLayer >= 0 && panelLayer >= 0)
        world->IgnoreLayerCollision(vehicleLayer, panelLayer, true);
    // What came off lies on the road for show: no vehicle hits it.
    for (int layer : {vehicleLayer, panelLayer}) {
        if (layer >= 0 && wreckLayer >= 0)
            world->IgnoreLayerCollision(layer, wreckLayer, true);
    }
}

void CarController::OnDisable() {
    TearDownVehicle();
}

void CarController::OnDestroy() {
    TearDownVehicle();
    // Only the current player vehicle empties the slot, so destroying another vehicle leaves the
    // player set.
    if (PlayerSlot().Get() == this)
        PlayerSlot().Reset();
}

// Bit i stands for slot i, and a wheel counts only while its object is active in the hierarchy.
// With just the rear left wheel off, the mask is 1 + 2 + 8 = 11.
uint32_t CarController::AttachedWheelMask() const {
    uint32_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        if (WheelCollider* w = wheels_[i].Get(); w && w->gameObject()->activeInHierarchy())
            mask |= 1u << i;
    }
    return mask;
}

// Takes the action out of the world before freeing it, because Bullet's world keeps a plain
// pointer to it, and frees the vehicle before the raycaster it refers to. A repeated call finds
// vehicle_ empty and only resets the fields, which lets OnDisable, OnDestroy and the destructor
// all call it.
void CarController::TearDownVehicle() {
    if (vehicle_) {
        if (PhysicsWorld* world = PhysicsWorld::Current())
            world->bulletWorld().removeAction(vehicle_.get());
    }
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = nullptr;
    builtMask_ = 0;
    wheelIndex_.fill(-1);
}

// Returns true only when a Bullet vehicle exists that was built for the present chassis and wheel
// mask. With no world, no body or a body outside the world, it drops what was built and returns
// false, and the caller must then leave vehicle_ alone.
bool CarController::EnsureVehicle() {
    PhysicsWorld* world = PhysicsWorld::Current();
    Rigidbody* body = rigid();
    btRigidBody* chassis = body ? body->bulletBody() : nullptr;
    if (!world || !chassis || !chassis->isInWorld()) {
        TearDownVehicle();
        return false;
    }
    const uint32_t mask = AttachedWheelMask();
    if (vehicle_ && chassis == chassis_ && mask == builtMask_)
        return true;
    // A wheel came off or went back on: Bullet cannot remove one wheel, so the vehicle is rebuilt.
    TearDownVehicle();
    btDiscreteDynamicsWorld& bullet = world->bulletWorld();
    raycaster_ = std::make_unique<VehicleRaycaster>(bullet, chassis, transform());
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    // The axes are given as right, up and forward: x, y and z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    // The vehicle's wheel forces do not wake a sleeping body, so the chassis is kept from falling
    // asleep.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    const float mass = body->mass();
    const glm::vec3 com = body->centerOfMass();
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels_[i].Get();
        // The mask has a bit only for a wheel that is present, so w is not null past this check.
        if (!(mask & (1u << i)))
            continue;
        // Bullet places the body's origin at its centre of mass, so the mount is taken relative to
        // that; PoseWheelModels adds it back. A mount at height 0.5 with the centre at 0.2 becomes
        // 0.3.
        const glm::vec3 mount = transform()->InverseTransformPoint(w->transform()->position()) - com;
        btWheelInfo& info = vehicle_->addWheel(ToBt(mount), kWheelDown, kWheelAxle, w->suspensionDistance,
                                               w->radius, tuning, IsFront(i));
        // Bullet's suspension figures are per kilogram of the whole body.
        info.m_suspensionStiffness = w->spring / mass;
        info.m_wheelsDampingRelaxation = w->damper / mass;
        info.m_wheelsDampingCompression = w->damper / mass;
        // Bullet takes this travel in centimetres, so 0.3 m becomes 30.
        info.m_maxSuspensionTravelCm = w->suspensionDistance * 100.0f;
        // Caps the suspension force of one wheel at six times the body's weight: 58860 N for 1000
        // kg.
        info.m_maxSuspensionForce = mass * 9.81f * 6.0f;
        info.m_frictionSlip = w->friction;
        info.m_rollInfluence = rollInfluence;
        // Bullet numbers wheels in the order they are added, so slot and index part ways once a
        // slot is skipped: with slot 1 off, slots 0, 2 and 3 get indices 0, 1 and 2.
        wheelIndex_[i] = vehicle_->getNumWheels() - 1;
    }
    bullet.addAction(vehicle_.get());
    chassis_ = chassis;
    builtMask_ = mask;
    return true;
}

void CarController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (!EnsureVehicle()) {
        grounded_ = false;
        return;
    }
    grounded_ = false;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels_[i].Get();
        // A slot without a Bullet wheel counts as off the ground, so a wheel that came off is also
        // told it has no contact.
        const bool touching =
            wheelIndex_[i] >= 0 && vehicle_->getWheelInfo(wheelIndex_[i]).m_raycastInfo.m_isInContact;
        if (w)
            w->SetGroundedInternal(touching);
        grounded_ = grounded_ || touching;
    }
    ApplyDriving(dt);
}

// Works out one step of driving and needs EnsureVehicle to have returned true just before, since
// it uses the body and vehicle_ unchecked. Switched-off control beats the override, which beats
// the on-screen buttons, which beat the devices, so an override does not move a vehicle whose
// control is off.
void CarController::ApplyDriving(float dt) {
    if (!controlEnabled_) {
        input_ = DrivingInput{};
    } else if (overrideInput_) {
        input_ = override_;
    } else if (MobileDrivingButtons* buttons = MobileDrivingButtons::Instance()) {
        input_ = buttons->CurrentInput();
    } else {
        input_ = DrivingInput::FromDevices();
    }

    Rigidbody* body = rigid();
    const glm::vec3 velocity = body->velocity();
    const glm::vec3 forward = transform()->forward();
    speedKmh_ = glm::length(velocity) * kMsToKmh;
    // Signed, unlike speedKmh_: negative when rolling backwards, and sideways sliding does not
    // count. The choice between driving, braking and reversing depends on that sign.
    const float forwardKmh = glm::dot(velocity, forward) * kMsToKmh;

    // Boost needs gas as well as the button. The tank drains whenever boost acts, even in the air
    // or above the top speed, where no force is added.
    boosting_ = boost_.Step(dt, input_.boost && input_.gas > 0.0f);
    const float topKmh = topSpeed + (boosting_ ? boostTopSpeed : 0.0f);
    if (boosting_ && grounded_ && forwardKmh < topKmh)
        body->AddForce(forward * boostForce, ForceMode::Force);

    int drivenCount = 0;
    for (int i = 0; i < 4; ++i) {
        // The comparison is true when the wheel's axle is the driven one: for Rear and a rear
        // wheel both sides are false, hence equal. Wheels that are off are not counted, so those
        // left share the whole torque.
        const bool driven = wheelDrive == WheelDrive::All || (wheelDrive == WheelDrive::Front) == IsFront(i);
        if (driven && wheelIndex_[i] >= 0)
            ++drivenCount;
    }
    // Boost can carry the vehicle past topSpeed, and the clamp then holds the curve at its end. A
    // top speed of zero also reads the end and avoids the division.
    const float speedShare =
        topSpeed > 0.0f ? std::clamp(std::fabs(forwardKmh) / topSpeed, 0.0f, 1.0f) : 1.0f;
    float driveTorque = 0.0f;  // for all driven wheels together
    float brakeShare = 0.0f;   // 0..1 of brakeTorque
    if (input_.gas > 0.0f && forwardKmh < -1.0f) {
        brakeShare = input_.gas;  // rolling backwards while asking to go forward
    } else if (input_.gas > 0.0f && forwardKmh < topKmh) {
        const float curve = engineTorqueCurve.length() > 0 ? engineTorqueCurve.Evaluate(speedShare) : 1.0f;
        driveTorque = engineTorque * std::max(curve, 0.0f) * input_.gas;
    }
    // The brake input has two meanings. Above 1 km/h forwards it brakes and cuts the engine; below
    // that, without gas, it reverses at half torque until reverseTopSpeed is reached. An
    // engineTorque of 2600 at full brake gives -1300.
    if (input_.brake > 0.0f) {
        if (forwardKmh > 1.0f) {
            brakeShare = std::max(brakeShare, input_.brake);
            driveTorque = 0.0f;
        } else if (input_.gas <= 0.0f && forwardKmh > -reverseTopSpeed) {
            driveTorque = -0.5f * engineTorque * input_.brake;
        }
    }

    PhysicsWorld* world = PhysicsWorld::Current();
    // A step of 0.02 s in 2 substeps gives 0.01 s, so a brake force of 1000 N is passed on as an
    // impulse of 10.
    const float substep = dt / static_cast<float>(world ? world->substeps() : 1);
    for (int i = 0; i < 4; ++i) {
        const int index = wheelIndex_[i];
        if (index < 0)
            continue;
        WheelCollider* w = wheels_[i].Get();
        btWheelInfo& info = vehicle_->getWheelInfo(index);
        const bool driven = wheelDrive == WheelDrive::All || (wheelDrive == WheelDrive::Front) == IsFront(i);
        // Torque divided by the wheel radius gives the force at the tyre: 2600 Nm over two wheels
        // of radius 0.4 m is 3250 N each.
        const float force =
            driven && drivenCount > 0 ? driveTorque / static_cast<float>(drivenCount) / w->radius : 0.0f;
        // Bullet reads the brake as the largest rolling impulse per substep.
        float brakeForce = brakeShare * brakeTorque / w->radius;
        const bool handbraking = input_.handbrake && !IsFront(i);
        if (handbraking)
            brakeForce = std::max(brakeForce, handbrakeTorque / w->radius);
        // Rolling resistance acts as a light brake on any wheel with nothing else to do, including
        // the undriven wheels while the others pull.
        if (force == 0.0f && brakeForce == 0.0f)
            brakeForce = rollingResistance;
        vehicle_->applyEngineForce(brakeForce > 0.0f && brakeShare > 0.0f ? 0.0f : force, index);
        vehicle_->setBrake(force != 0.0f && !handbraking ? 0.0f : brakeForce * substep, index);
        // Written again each step, so grip returns as soon as the handbrake is let go. While it is
        // held, a friction of 2 drops to 1.2 and the rear slides more easily.
        info.m_frictionSlip = handbraking ? w->friction * 0.6f : w->friction;
    }

    steerAngle_ = steering.Step(input_.steer, input_.steerStick, forwardKmh, dt);
    // Only the front slots steer. The angle is kept in degrees for callers, while Bullet takes
    // radians.
    for (int i = 0; i < 2; ++i) {
        if (wheelIndex_[i] >= 0)
            vehicle_->setSteeringValue(glm::radians(steerAngle_), wheelIndex_[i]);
    }
}

void CarController::LateUpdate() {
    PoseWheelModels();
}

// Composes each wheel's pose on this object's transform, so the models stay with the drawn body.
// The hub sits the current suspension length below the mount.
void CarController::PoseWheelModels() {
    if (!vehicle_)
        return;
    Rigidbody* body = rigid();
    const glm::vec3 com = body ? body->centerOfMass() : glm::vec3(0.0f);
    const glm::quat rootRotation = transform()->rotation();
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels_[i].Get();
        if (!w || wheelIndex_[i] < 0 || !w->wheelModel)
            continue;
        const btWheelInfo& info = vehicle_->getWheelInfo(wheelIndex_[i]);
        const glm::vec3 mount = ToGlm(info.m_chassisConnectionPointCS) + com;
        const glm::vec3 hub =
            mount + glm::vec3(0, -1, 0) * static_cast<float>(info.m_raycastInfo.m_suspensionLength);
        const glm::quat steer = glm::angleAxis(static_cast<float>(info.m_steering), glm::vec3(0, 1, 0));
        // Turning by minus the angle about the -x axle equals turning by the angle about +x.
        const glm::quat roll = glm::angleAxis(static_cast<float>(-info.m_rotation), ToGlm(kWheelAxle));
        Transform* model = w->wheelModel.Get();
        // The roll applies first, then the steering, then the body's rotation. With steer and roll
        // swapped, a steered wheel would spin about the unsteered axle and wobble.
        model->SetPositionAndRotation(transform()->TransformPoint(hub), rootRotation * steer * roll);
    }
}

void CarController::OnCollisionEnter(const Collision& collision) {
    Ref<CarController> self(this);
    // Decided once, before any listener runs, so both events concern the same vehicle even if a
    // listener changes the player. A collision without contact points raises neither event but
    // still reaches the damage module.
    const bool player = collision.contactCount() > 0 && PlayerSlot().Get() == this;
    if (player)
        OnPlayerCollision().Invoke(*this, collision);
    // A subscriber may have destroyed the vehicle or its parts.
    if (!self || isDestroying())
        return;
    if (DamageModule* module = damageModule())
        module->ProcessCollision(*this, collision);
    if (player && self && !isDestroying())
        OnPlayerCollisionDamaged().Invoke(*this, collision);
}

}  // namespace dw
