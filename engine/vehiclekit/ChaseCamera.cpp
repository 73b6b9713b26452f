#include "engine/vehiclekit/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehiclekit/CarController.h"

namespace dw {

namespace {

// Fraction of the way to the goal covered this frame by a follower of `rate` per second.
float Blend(float rate, float dt) {
    return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt);
}

glm::vec3 FlatForward(const Transform& t) {
    glm::vec3 f = t.forward();
    f.y = 0.0f;
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : glm::vec3(0, 0, 1);
}

}  // namespace

void ChaseCamera::SetTarget(Transform* target) {
    target_ = target;
    placed_ = false;
    RegisterPlayer();
    SnapToTarget();
}

void ChaseCamera::RegisterPlayer() {
    if (!registerPlayerVehicle)
        return;
    if (Transform* t = target_.Get()) {
        if (auto* vehicle = t->gameObject()->GetComponent<CarController>())
            CarController::SetPlayerVehicle(vehicle);
    }
}

Camera* ChaseCamera::GetCamera() const {
    if (auto* camera = GetComponent<Camera>())
        return camera;
    return gameObject()->GetComponentInChildren<Camera>(true);
}

void ChaseCamera::Start() {
    RegisterPlayer();
    SnapToTarget();
}

void ChaseCamera::SnapToTarget() {
    Transform* t = target_.Get();
    if (!t)
        return;
    heading_ = FlatForward(*t);
    lastTargetPosition_ = t->position();
    Place(1.0f, 1.0f);
    placed_ = true;
}

void ChaseCamera::LateUpdate() {
    Transform* t = target_.Get();
    if (!t)
        return;
    if (!placed_) {
        SnapToTarget();
        return;
    }
    const float dt = Time::deltaTime();
    Place(Blend(positionSmoothing, dt), Blend(rotationSmoothing, dt));
}

void ChaseCamera::Place(float positionBlend, float rotationBlend) {
    Transform* t = target_.Get();
    const glm::vec3 targetPosition = t->position();
    const float dt = std::max(Time::deltaTime(), 1e-4f);
    glm::vec3 velocity = (targetPosition - lastTargetPosition_) / dt;
    if (auto* body = t->gameObject()->GetComponent<Rigidbody>())
        velocity = body->velocity();
    lastTargetPosition_ = targetPosition;

    // Swing round behind the target's heading; driving backwards does not spin the camera.
    glm::vec3 wanted = FlatForward(*t);
    heading_ = glm::normalize(glm::mix(heading_, wanted, rotationBlend) + glm::vec3(1e-6f, 0, 0));

    const glm::vec3 lookPoint =
        targetPosition + glm::vec3(0, lookHeight, 0) + velocity * lookAhead + heading_ * lookForward;
    glm::vec3 goal = targetPosition - heading_ * distance + glm::vec3(0, height, 0);

    // Keep the target in sight: stop in front of scenery between the target and the camera.
    const glm::vec3 eye = targetPosition + glm::vec3(0, lookHeight, 0);
    const glm::vec3 toGoal = goal - eye;
    const float reach = glm::length(toGoal);
    RaycastHit hit;
    const bool swept = collisionRadius > 0.0f;
    if (reach > 1e-3f && (swept ? Physics::SphereCast(eye, collisionRadius, toGoal / reach, hit, reach,
                                                      obstacleLayers, false, t->root())
                                : Physics::Raycast(eye, toGoal / reach, hit, reach, obstacleLayers, false))) {
        const bool ownPart = hit.collider && hit.collider->transform()->IsChildOf(t->root());
        if (!ownPart)
            goal = eye + toGoal / reach * std::max(minimumDistance, hit.distance - (swept ? 0.0f : 0.2f));
    }

    Transform* self = transform();
    // The smoothing follows from where the camera would be without the shake.
    const glm::vec3 position = glm::mix(shaken_ ? restPosition_ : self->position(), goal, positionBlend);
    restPosition_ = position;
    shaken_ = shake_ > 1e-4f;
    self->SetPosition(position);
    if (shaken_) {
        std::uniform_real_distribution<float> jolt(-1.0f, 1.0f);
        self->SetPosition(position +
                          glm::vec3(jolt(shakeRandom_), jolt(shakeRandom_), jolt(shakeRandom_)) * shake_);
        shake_ *= std::exp(-shakeDecay * dt);
    }
    const glm::vec3 look = lookPoint - position;
    if (glm::length(look) > 1e-3f)
        self->LookAt(lookPoint);
}

}  // namespace dw
