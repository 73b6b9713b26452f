#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SoftJointLimit.h"

namespace dw {

class ConfigurableJoint;

/// A snapshot of a configurable joint and of where its object sat, so that a joint that was
/// removed can be made again as it was: connected body, anchor, axes, the six motions, the linear
/// and four angular limits, and the object's parent, local position and local rotation.
struct JointProperties {
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    Ref<Transform> parent;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// The snapshot of `joint` and its object as they are now.
    static JointProperties Capture(const ConfigurableJoint& joint);
    /// Puts the object back under the recorded parent at the recorded local pose, then gives
    /// `joint` the recorded body, anchor, axes, motions and limits.
    void ApplyTo(ConfigurableJoint& joint) const;
    /// Gives `joint` the recorded six motions only.
    void ApplyMotions(ConfigurableJoint& joint) const;

    template <class V>
    void Reflect(V& v) {
        v("connectedBody", connectedBody);
        v("anchor", anchor);
        v("axis", axis);
        v("secondaryAxis", secondaryAxis);
        v("xMotion", xMotion);
        v("yMotion", yMotion);
        v("zMotion", zMotion);
        v("angularXMotion", angularXMotion);
        v("angularYMotion", angularYMotion);
        v("angularZMotion", angularZMotion);
        v("linearLimit", linearLimit);
        v("lowAngularXLimit", lowAngularXLimit);
        v("highAngularXLimit", highAngularXLimit);
        v("angularYLimit", angularYLimit);
        v("angularZLimit", angularZLimit);
        v("parent", parent);
        v("localPosition", localPosition);
        v("localRotation", localRotation);
    }
};

}  // namespace dw
