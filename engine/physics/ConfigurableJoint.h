#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SoftJointLimit.h"

namespace dw {

/// A joint with six motions (linear x, y, z and angular x, y, z of the joint frame: x = axis,
/// y = secondaryAxis), each Locked, Limited or Free, changeable at runtime. Linear motions share
/// `linearLimit` (metres each way); angular x runs from the low to the high limit, angular y and z
/// within ± their limit (degrees).
class ConfigurableJoint : public Joint {
public:
    /// The joint frame's y axis in local coordinates.
    const glm::vec3& secondaryAxis() const { return secondaryAxis_; }
    /// Sets the secondary axis (rebuilds the joint at the next step).
    void SetSecondaryAxis(const glm::vec3& axis);

    /// Linear motion along the joint's x axis.
    ConfigurableJointMotion xMotion() const { return xMotion_; }
    void SetXMotion(ConfigurableJointMotion motion);
    /// Linear motion along the joint's y axis.
    ConfigurableJointMotion yMotion() const { return yMotion_; }
    void SetYMotion(ConfigurableJointMotion motion);
    /// Linear motion along the joint's z axis.
    ConfigurableJointMotion zMotion() const { return zMotion_; }
    void SetZMotion(ConfigurableJointMotion motion);
    /// Rotation about the joint's x axis.
    ConfigurableJointMotion angularXMotion() const { return angularXMotion_; }
    void SetAngularXMotion(ConfigurableJointMotion motion);
    /// Rotation about the joint's y axis.
    ConfigurableJointMotion angularYMotion() const { return angularYMotion_; }
    void SetAngularYMotion(ConfigurableJointMotion motion);
    /// Rotation about the joint's z axis.
    ConfigurableJointMotion angularZMotion() const { return angularZMotion_; }
    void SetAngularZMotion(ConfigurableJointMotion motion);
    /// Sets all six motions at once (linear x, y, z, angular x, y, z).
    void SetAllMotions(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z,
                       ConfigurableJointMotion angularX, ConfigurableJointMotion angularY,
                       ConfigurableJointMotion angularZ);

    /// Distance each way the limited linear motions may travel, metres.
    const SoftJointLimit& linearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& limit);
    /// Lower bound of the angular x rotation, degrees (usually negative).
    const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    void SetLowAngularXLimit(const SoftJointLimit& limit);
    /// Upper bound of the angular x rotation, degrees.
    const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void SetHighAngularXLimit(const SoftJointLimit& limit);
    /// Symmetric bound of the angular y rotation, degrees.
    const SoftJointLimit& angularYLimit() const { return angularYLimit_; }
    void SetAngularYLimit(const SoftJointLimit& limit);
    /// Symmetric bound of the angular z rotation, degrees.
    const SoftJointLimit& angularZLimit() const { return angularZLimit_; }
    void SetAngularZLimit(const SoftJointLimit& limit);

    template <class V>
    void Reflect(V& v) {
        Joint::Reflect(v);
        v("secondaryAxis", secondaryAxis_);
        v("xMotion", xMotion_);
        v("yMotion", yMotion_);
        v("zMotion", zMotion_);
        v("angularXMotion", angularXMotion_);
        v("angularYMotion", angularYMotion_);
        v("angularZMotion", angularZMotion_);
        v("linearLimit", linearLimit_);
        v("lowAngularXLimit", lowAngularXLimit_);
        v("highAngularXLimit", highAngularXLimit_);
        v("angularYLimit", angularYLimit_);
        v("angularZLimit", angularZLimit_);
    }

    void Configure(btGeneric6DofSpring2Constraint& constraint) const override;
    glm::quat LocalFrameRotation() const override;

private:
    glm::vec3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    ConfigurableJointMotion xMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion_ = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
};

}  // namespace dw
