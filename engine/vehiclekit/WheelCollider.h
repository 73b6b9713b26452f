#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace dw {

/// One wheel of a CarController, on a child object of the vehicle: where the object sits is where
/// the suspension is fixed to the body; the wheel hangs below it by up to `suspensionDistance`.
/// The controller drives it through Bullet's raycast vehicle; the damage module may take it off,
/// which switches this object off.
class WheelCollider : public Component {
public:
    /// Wheel radius, metres.
    float radius = 0.35f;
    /// Tyre width, metres (the loose wheel rolls on a tyre this wide when it comes off).
    float width = 0.25f;
    /// Mass of the wheel, kilograms (the loose wheel's mass when it comes off).
    float mass = 20.0f;
    /// Suspension travel below the mounting point, metres.
    float suspensionDistance = 0.3f;
    /// Suspension spring rate, newtons per metre.
    float spring = 35000.0f;
    /// Suspension damping, newton-seconds per metre.
    float damper = 4500.0f;
    /// Grip: the largest friction force as a multiple of the wheel's load.
    float friction = 1.6f;
    /// The visible wheel, posed by the controller every frame (optional).
    Ref<Transform> wheelModel;

    /// Health of the wheel, 0 to 100; at 0 the damage module takes it off (runtime state).
    float health = 100.0f;

    /// True while the wheel touched the ground in the last physics step.
    bool isGrounded() const { return grounded_; }
    /// Engine-internal: set by the controller after each step.
    void SetGroundedInternal(bool grounded) { grounded_ = grounded; }

    template <class V>
    void Reflect(V& v) {
        v("radius", radius);
        v("width", width);
        v("mass", mass);
        v("suspensionDistance", suspensionDistance);
        v("spring", spring);
        v("damper", damper);
        v("friction", friction);
        v("wheelModel", wheelModel);
    }

private:
    bool grounded_ = false;
};

}  // namespace dw
