#pragma once

#include "engine/physics/Joint.h"

namespace dw {

/// Keeps the anchor on this body at the connected anchor with a spring and a damper along every
/// linear axis; rotation stays free. With the automatic connected anchor the rest pose is the
/// pose at build time.
class SpringJoint : public Joint {
public:
    /// Spring stiffness, newtons per metre.
    float spring() const { return spring_; }
    /// Sets the stiffness (0 or more).
    void SetSpring(float spring);
    /// Damping, newton-seconds per metre.
    float damper() const { return damper_; }
    /// Sets the damping (0 or more).
    void SetDamper(float damper);

    template <class V>
    void Reflect(V& v) {
        Joint::Reflect(v);
        v("spring", spring_);
        v("damper", damper_);
    }

    void Configure(btGeneric6DofSpring2Constraint& constraint) const override;

private:
    float spring_ = 10.0f;
    float damper_ = 0.2f;
};

}  // namespace dw
