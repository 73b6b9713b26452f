#pragma once

#include <glm/glm.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "engine/physics/PhysicsTypes.h"

namespace dw {

class Rigidbody;

/// A pressing unit: the Rigidbody on this object is pushed back and forth along `axis` (local)
/// every physics step while `startForce` is set, by (the curve at the current game time, or the
/// sine of game time × speed) × stroke length, in `forceMode`. A guide joint in content keeps
/// the body on its track.
class CrashPress : public Behaviour {
public:
    /// How the push is applied.
    ForceMode forceMode = ForceMode::Force;
    /// Sine frequency factor used without the curve, radians per second.
    float speed = 1.0f;
    /// Whether the push follows `curve` instead of the sine.
    bool useCurve = false;
    /// Whether the unit pushes at all.
    bool startForce = false;

    /// The push factor over game time, seconds (content).
    AnimationCurve curve;
    /// Direction of the push in this object's local axes (content).
    glm::vec3 axis{0.0f, -1.0f, 0.0f};
    /// Scale of the push (content).
    float strokeLength = 1.0f;

    /// The push of the current physics step, world space (zero while not started).
    glm::vec3 CurrentPush() const;

    void FixedUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v("forceMode", forceMode);
        v("speed", speed);
        v("useCurve", useCurve);
        v("startForce", startForce);
        v("curve", curve);
        v("axis", axis);
        v("strokeLength", strokeLength);
    }

private:
    CachedComponent<Rigidbody> body_;
};

}  // namespace dw
