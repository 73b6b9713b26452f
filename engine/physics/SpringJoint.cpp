#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

namespace dw {

void SpringJoint::SetSpring(float spring) {
    spring_ = std::max(0.0f, spring);
    Reconfigure();
}

void SpringJoint::SetDamper(float damper) {
    damper_ = std::max(0.0f, damper);
    Reconfigure();
}

void SpringJoint::Configure(btGeneric6DofSpring2Constraint& c) const {
    for (int i = 0; i < 6; ++i)
        c.setLimit(i, 1.0f, -1.0f);  // free
    for (int i = 0; i < 3; ++i) {
        c.enableSpring(i, true);
        // Bullet would otherwise soften a stiff spring to what explicit integration keeps stable;
        // its constraint solver holds the set stiffness, and the game relies on the set value.
        c.setStiffness(i, spring_, false);
        c.setDamping(i, damper_);
        c.setEquilibriumPoint(i, 0.0f);
    }
}

}  // namespace dw
