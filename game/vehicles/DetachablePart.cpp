#include "game/vehicles/DetachablePart.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"

namespace Velmora::Dentwork::Vehicles::Core {

namespace {

void LockAllMotions(dw::ConfigurableJoint& joint) {
    constexpr auto locked = dw::ConfigurableJointMotion::Locked;
    joint.SetAllMotions(locked, locked, locked, locked, locked, locked);
}

}  // namespace

DetachablePart::DetachablePart() = default;
DetachablePart::~DetachablePart() = default;

void DetachablePart::OnCollision(const dw::Collision&, float impulse) {
    if (broken)
        return;
    strength = std::max(0.0f, strength - impulseFactor * impulse);
    CheckJoint();
}

void DetachablePart::OnRepair() {
    if (!gameObject()->activeSelf())
        gameObject()->SetActive(true);
    // A panel that came off within the last seconds must not vanish after it has been put back.
    if (disableRoutine != 0) {
        StopRoutine(disableRoutine);
        disableRoutine = 0;
    }
    if (!joint) {
        // Without a snapshot (no joint at the first frame) a new joint would pin the panel to the
        // world, so such a panel stays as it is.
        if (!jointProperties)
            return;
        dw::ConfigurableJoint* rebuilt = gameObject()->AddComponent<dw::ConfigurableJoint>();
        joint = rebuilt;
        jointProperties->ApplyTo(*rebuilt);
        return;
    }
    broken = false;
    strength = orgStrength;
    LockAllMotions(*joint);
}

void DetachablePart::Start() {
    joint = GetComponent<dw::ConfigurableJoint>();
    rigid = GetComponent<dw::Rigidbody>();
    orgStrength = strength;
    if (dw::Rigidbody* body = rigid.Get()) {
        body->SetInterpolation(dw::RigidbodyInterpolation::Interpolate);
        if (dw::Transform* marker = COM.Get())
            body->SetCenterOfMass(transform()->InverseTransformPoint(marker->position()));
    }
    if (!joint) {
        dw::Debug::LogWarning("Configurable Joint not found for " + gameObject()->name() + "!");
        SetEnabled(false);
        return;
    }
    joint->SetConnectedMassScale(dontAffectVehiclePhysics ? 0.0f : 1.0f);
    GetJointProperties();
    if (lockAtStart)
        StartRoutine(LockJoint());
}

void DetachablePart::Update() {
    if (broken || addTorqueAfterLoose == glm::vec3(0.0f) || strength > static_cast<float>(loosePoint))
        return;
    dw::Rigidbody* body = rigid.Get();
    if (!body)
        return;
    const glm::vec3 localVelocity = transform()->InverseTransformDirection(body->velocity());
    body->AddRelativeTorque(localVelocity.z * addTorqueAfterLoose, dw::ForceMode::Force);
}

void DetachablePart::GetJointProperties() {
    jointProperties = dw::JointProperties::Capture(*joint);
}

dw::Routine DetachablePart::LockJoint() {
    co_await dw::FixedStep();
    if (dw::ConfigurableJoint* j = joint.Get())
        LockAllMotions(*j);
}

void DetachablePart::CheckJoint() {
    if (broken)
        return;
    if (isBreakable && strength <= static_cast<float>(detachPoint)) {
        dw::ConfigurableJoint* j = joint.Get();
        if (!j)
            return;
        broken = true;
        // The joint goes at the end of the frame; the panel counts it as gone from now on.
        joint.Reset();
        Destroy(j);
        transform()->SetParent(nullptr, true);
        disableRoutine = StartRoutine(DisablePart(deactiveAfterSeconds));
        return;
    }
    if (strength <= static_cast<float>(loosePoint) && joint)
        jointProperties->ApplyMotions(*joint);
}

dw::Routine DetachablePart::DisablePart(float delay) {
    co_await dw::Seconds(delay);
    disableRoutine = 0;
    gameObject()->SetActive(false);
}

}  // namespace Velmora::Dentwork::Vehicles::Core
