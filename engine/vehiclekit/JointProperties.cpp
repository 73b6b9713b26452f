/*
 * Copies a joint's setup and its object's local pose into a value and writes them back later.
 * ApplyTo works in order: pose, connected body, joint settings, then velocities. It shares
 * ApplyMotions with callers that want the motions alone, without moving the object.
 */
#include "engine/vehiclekit/JointProperties.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

JointProperties JointProperties::Capture(const ConfigurableJoint& joint) {
    JointProperties p;
    p.connectedBody = joint.connectedBody();
    p.anchor = joint.anchor();
    p.axis = joint.axis();
    p.secondaryAxis = joint.secondaryAxis();
    p.xMotion = joint.xMotion();
    p.yMotion = joint.yMotion();
    p.zMotion = joint.zMotion();
    p.angularXMotion = joint.angularXMotion();
    p.angularYMotion = joint.angularYMotion();
    p.angularZMotion = joint.angularZMotion();
    p.linearLimit = joint.linearLimit();
    p.lowAngularXLimit = joint.lowAngularXLimit();
    p.highAngularXLimit = joint.highAngularXLimit();
    p.angularYLimit = joint.angularYLimit();
    p.angularZLimit = joint.angularZLimit();
    Transform* t = joint.transform();
    // The pose is stored relative to the parent, so a restored object lands at the same place on
    // it even if the parent has moved since.
    p.parent = t->parent();
    p.localPosition = t->localPosition();
    p.localRotation = t->localRotation();
    return p;
}

void JointProperties::ApplyMotions(ConfigurableJoint& joint) const {
    joint.SetAllMotions(xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion);
}

void JointProperties::ApplyTo(ConfigurableJoint& joint) const {
    Transform* t = joint.transform();
    // The pose goes back first: the joint takes its rest pose from where the bodies are when it
    // is built.
    t->SetParent(parent.Get(), false);
    // These values only mean the recorded place under the recorded parent, so they follow
    // SetParent.
    t->SetLocalPosition(localPosition);
    t->SetLocalRotation(localRotation);
    joint.SetConnectedBody(connectedBody.Get());
    joint.SetAnchor(anchor);
    joint.SetAxis(axis);
    joint.SetSecondaryAxis(secondaryAxis);
    ApplyMotions(joint);
    joint.SetLinearLimit(linearLimit);
    joint.SetLowAngularXLimit(lowAngularXLimit);
    joint.SetHighAngularXLimit(highAngularXLimit);
    joint.SetAngularYLimit(angularYLimit);
    joint.SetAngularZLimit(angularZLimit);
    if (Rigidbody* body = joint.GetComponent<Rigidbody>()) {
        // Matching the connected body's velocity lets the object move along with it: on a body
        // doing 20 m/s, a part restored at rest would be yanked by the joint at once. With no
        // connected body it starts still.
        body->SetVelocity(connectedBody ? connectedBody->velocity() : glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

}  // namespace dw
