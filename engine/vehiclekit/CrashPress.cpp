/*
 * Works out a push from game time, with no phase stored between steps, and applies it to the body
 * on each physics step while started.
 */
#include "engine/vehiclekit/CrashPress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace dw {

glm::vec3 CrashPress::CurrentPush() const {
    if (!startForce)
        return glm::vec3(0.0f);
    const float t = static_cast<float>(Time::time());
    const float factor = useCurve ? curve.Evaluate(t) : std::sin(t * speed);
    glm::vec3 direction = transform()->TransformDirection(axis);
    // A zero axis stays zero, as normalizing it would divide by zero; any other length is dropped.
    if (glm::length(direction) > 0.0f)
        direction = glm::normalize(direction);
    return direction * factor * strokeLength;
}

void CrashPress::FixedUpdate() {
    if (!startForce)
        return;
    if (Rigidbody* body = body_.Get(*this))
        body->AddForce(CurrentPush(), forceMode);
}

}  // namespace dw
