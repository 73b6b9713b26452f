/*
 * Stores the motions and limits of a six-axis joint and writes them into a Bullet constraint.
 * Motion and limit setters end in Reconfigure, while a new secondary axis goes through MarkDirty
 * because it alters the joint frame itself. Configure writes all six axes each time, so it does
 * not depend on what the constraint held before.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace dw {

namespace {

/// Bullet reads a lower bound above the upper one as a free axis.
constexpr float kFreeLow = 1.0f;
// With the lower bound at 1 and the upper at -1 the range is inverted, which frees the axis.
constexpr float kFreeHigh = -1.0f;

// Sets one constraint axis: indices 0 to 2 are linear x, y, z in metres, 3 to 5 angular x, y, z in
// radians. The bounds count only for Limited.
void ApplyMotion(btGeneric6DofSpring2Constraint& c, int index, ConfigurableJointMotion motion, float low,
             float high, float bounce) {
    switch (motion) {
        case ConfigurableJointMotion::Locked:
            c.setLimit(index, 0, 0);
            break;
        case ConfigurableJointMotion::Limited:
            c.setLimit(index, low, high);
            break;
        case ConfigurableJointMotion::Free:
            c.setLimit(index, kFreeLow, kFreeHigh);
            break;
    }
    // Written for the other motions too, so an axis switched from Limited to Locked does not keep
    // its old bounce.
    c.setBounce(index, motion == ConfigurableJointMotion::Limited ? bounce : 0.0f);
}

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(const glm::vec3& axis) {
    secondaryAxis_ = axis;
    MarkDirty();
}

void ConfigurableJoint::SetXMotion(ConfigurableJointMotion motion) {
    xMotion_ = motion;
    Reconfigure();
}
void ConfigurableJoint::SetYMotion(ConfigurableJointMotion motion) {
    yMotion_ = motion;
    Reconfigure();
}
void ConfigurableJoint::SetZMotion(ConfigurableJointMotion motion) {
    zMotion_ = motion;
    Reconfigure();
}
void ConfigurableJoint::SetAngularXMotion(ConfigurableJointMotion motion) {
    angularXMotion_ = motion;
    Reconfigure();
}
void ConfigurableJoint::SetAngularYMotion(ConfigurableJointMotion motion) {
    angularYMotion_ = motion;
    Reconfigure();
}
void ConfigurableJoint::SetAngularZMotion(ConfigurableJointMotion motion) {
    angularZMotion_ = motion;
    Reconfigure();
}

// All six fields are stored before the single Reconfigure, so no half-changed mix of motions is
// applied.
void ConfigurableJoint::SetAllMotions(ConfigurableJointMotion x, ConfigurableJointMotion y,
                                      ConfigurableJointMotion z, ConfigurableJointMotion angularX,
                                      ConfigurableJointMotion angularY, ConfigurableJointMotion angularZ) {
    xMotion_ = x;
    yMotion_ = y;
    zMotion_ = z;
    angularXMotion_ = angularX;
    angularYMotion_ = angularY;
    angularZMotion_ = angularZ;
    Reconfigure();
}

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit) {
    linearLimit_ = limit;
    Reconfigure();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit) {
    lowAngularXLimit_ = limit;
    Reconfigure();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit) {
    highAngularXLimit_ = limit;
    Reconfigure();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit) {
    angularYLimit_ = limit;
    Reconfigure();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit) {
    angularZLimit_ = limit;
    Reconfigure();
}

// The limits in Configure are measured in this frame, so turning either axis turns the directions
// they act in.
glm::quat ConfigurableJoint::LocalFrameRotation() const {
    return BasisFrom(axis(), secondaryAxis_);
}

void ConfigurableJoint::Configure(btGeneric6DofSpring2Constraint& c) const {
    // The sign is dropped because -lin must not exceed lin: a limit of -2 still means 2 metres
    // each way, where an inverted range would free the axis.
    float lin = std::abs(linearLimit_.limit);
    ApplyMotion(c, 0, xMotion_, -lin, lin, linearLimit_.bounciness);
    ApplyMotion(c, 1, yMotion_, -lin, lin, linearLimit_.bounciness);
    ApplyMotion(c, 2, zMotion_, -lin, lin, linearLimit_.bounciness);
    // Swapped limits are put in order: low 40 and high -20 become -20 to 40 degrees, then radians.
    float lowX = glm::radians(std::min(lowAngularXLimit_.limit, highAngularXLimit_.limit));
    float highX = glm::radians(std::max(lowAngularXLimit_.limit, highAngularXLimit_.limit));
    // The axis takes one bounce value for both ends, so the larger of the two is used.
    ApplyMotion(c, 3, angularXMotion_, lowX, highX, std::max(lowAngularXLimit_.bounciness, highAngularXLimit_.bounciness));
    float y = glm::radians(std::abs(angularYLimit_.limit));
    ApplyMotion(c, 4, angularYMotion_, -y, y, angularYLimit_.bounciness);
    float z = glm::radians(std::abs(angularZLimit_.limit));
    ApplyMotion(c, 5, angularZMotion_, -z, z, angularZLimit_.bounciness);
}

}  // namespace dw
