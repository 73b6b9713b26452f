#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace Velmora::Dentwork::Generic {

/// Pins a prop in place at its first frame with a configurable joint that lets it turn within a
/// range per axis, centred on the middle of that range; reports when the joint breaks.
class ConfigurableJointComponent : public dw::Behaviour {
public:
    /// Turns the prop to the middle of its ranges, then adds and sets up the joint.
    void Start() override;
    /// Logs the break force and the object's name.
    void OnJointBreak(float breakForce) override;

    template <class V>
    void Reflect(V& v) {
        v("connectedBody", connectedBody);
        v("xLower", xLower);
        v("xUpper", xUpper);
        v("yLower", yLower);
        v("yUpper", yUpper);
        v("zLower", zLower);
        v("zUpper", zUpper);
        v("anchor", anchor);
        v("connectedAnchor", connectedAnchor);
    }

private:
    /// Sets the local rotation to the middle of each range.
    void Rotate();
    /// Locks the joint's three linear motions.
    void LockMotion();
    /// Limits the joint's three angular motions.
    void LimitRotation();
    /// Sets the joint's connected body, anchor and connected anchor.
    void SetAnchors();
    /// Sets the angular limits to half of each range.
    void SetAngularLimits();

    /// The joint this component adds; none until the first frame.
    dw::Ref<dw::ConfigurableJoint> joint;
    /// What the joint connects to; none means the world (content).
    dw::Ref<dw::Rigidbody> connectedBody;
    /// Rotation range about x, degrees: lower in −180…0, upper in 0…180 (content).
    float xLower = 0.0f;
    float xUpper = 0.0f;
    /// Rotation range about y, degrees (content).
    float yLower = 0.0f;
    float yUpper = 0.0f;
    /// Rotation range about z, degrees (content).
    float zLower = 0.0f;
    float zUpper = 0.0f;
    /// The joint's anchor, local to the prop (content).
    glm::vec3 anchor{0.0f};
    /// The joint's anchor on the connected body (content). The joint works it out itself while its
    /// automatic connected anchor is on, as it is on the joint this component adds, so the prop is
    /// held where it stands.
    glm::vec3 connectedAnchor{0.0f};
};

}  // namespace Velmora::Dentwork::Generic
