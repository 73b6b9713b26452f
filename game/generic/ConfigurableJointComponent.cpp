/*
 * Builds a joint that holds a prop in place but lets it swing within a range on each axis. Start
 * does the work once and in a fixed order: it turns the prop, adds the joint and then passes the
 * joint through the helpers that configure it. Rotate and SetAngularLimits rely on the same six
 * bounds, one using their middle and the other their half width, so they must change together.
 */
#include "game/generic/ConfigurableJointComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SoftJointLimit.h"
#include "game/generic/JointBreakLog.h"

namespace Velmora::Dentwork::Generic {

void ConfigurableJointComponent::Start() {
    // The prop is turned before the joint exists: the joint takes the pose it is built in as its
    // rest pose, so the middle of each range becomes the centre of the limits.
    Rotate();
    joint = gameObject()->AddComponent<dw::ConfigurableJoint>();
    // This and the three helpers after it dereference `joint`, so none of them may run before the
    // line above has set it.
    LockMotion();
    LimitRotation();
    SetAnchors();
    SetAngularLimits();
}

void ConfigurableJointComponent::OnJointBreak(float breakForce) {
    JointBreakLog::Write("#Tegrin CJC a joint has just been broken!, force: ", breakForce, *gameObject());
}

void ConfigurableJointComponent::Rotate() {
    transform()->SetLocalEulerAngles(
        {(xUpper + xLower) * 0.5f, (yUpper + yLower) * 0.5f, (zUpper + zLower) * 0.5f});
}

void ConfigurableJointComponent::LockMotion() {
    joint->SetXMotion(dw::ConfigurableJointMotion::Locked);
    joint->SetYMotion(dw::ConfigurableJointMotion::Locked);
    joint->SetZMotion(dw::ConfigurableJointMotion::Locked);
}

void ConfigurableJointComponent::LimitRotation() {
    joint->SetAngularXMotion(dw::ConfigurableJointMotion::Limited);
    joint->SetAngularYMotion(dw::ConfigurableJointMotion::Limited);
    joint->SetAngularZMotion(dw::ConfigurableJointMotion::Limited);
}

void ConfigurableJointComponent::SetAnchors() {
    joint->SetConnectedBody(connectedBody.Get());
    joint->SetAnchor(anchor);
    joint->SetConnectedAnchor(connectedAnchor);
}

void ConfigurableJointComponent::SetAngularLimits() {
    dw::SoftJointLimit limit;
    limit.bounciness = 0.0f;
    limit.contactDistance = 0.0f;
    // With xLower = -30 and xUpper = 90, Rotate turns the prop to 30 and the limits become +60 and
    // -60, which lead back to 90 and -30.
    limit.limit = (xUpper - xLower) * 0.5f;
    joint->SetHighAngularXLimit(limit);
    limit.limit = -(xUpper - xLower) * 0.5f;
    joint->SetLowAngularXLimit(limit);
    limit.limit = (yUpper - yLower) * 0.5f;
    joint->SetAngularYLimit(limit);
    limit.limit = (zUpper - zLower) * 0.5f;
    joint->SetAngularZLimit(limit);
}

}  // namespace Velmora::Dentwork::Generic
