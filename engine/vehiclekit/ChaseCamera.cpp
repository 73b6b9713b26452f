/*
 * Keeps a camera behind a target and, after a crash, holds a side view of the impact for a while.
 * LateUpdate takes one of three paths: snap to a target not yet placed, hold the impact view, or
 * call Place with blends made from the frame time. Place carries the heading, the unshaken
 * position and the look point from frame to frame. Both views ask FreeReach how far they may go
 * before scenery is in the way.
 */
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
#include "engine/vehiclekit/ChaseCameraTuning.h"
#include "engine/vehiclekit/KitSettings.h"

namespace dw {

namespace {

// Fraction of the way to the goal covered this frame by a follower of `rate` per second.
float Blend(float rate, float dt) {
    // The exponential makes the motion independent of the frame rate: at rate 5, one step of 0.1 s
    // covers 0.393 of the way, and so do two of 0.05 s. A rate of zero or less jumps to the goal.
    return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt);
}

glm::vec3 FlatForward(const Transform& t) {
    glm::vec3 f = t.forward();
    f.y = 0.0f;
    const float length = glm::length(f);
    // A target pointing straight up or down has no flat direction, so world +z stands in instead
    // of a division by nearly zero.
    return length > 1e-4f ? f / length : glm::vec3(0, 0, 1);
}

}  // namespace

void ChaseCamera::SetTarget(Transform* target) {
    target_ = target;
    placed_ = false;
    impactLeft_ = 0.0f;
    returning_ = false;
    // The framing has to be in place before SnapToTarget, which puts the camera at the new
    // distance and height.
    ApplyFraming(target);
    RegisterPlayer();
    SnapToTarget();
}

void ChaseCamera::ApplyFraming(const Transform* target) {
    // Saved once, before a target's tuning can overwrite the values, so a later target without
    // tuning gets the camera's own framing back.
    if (!ownFraming_)
        ownFraming_ = Framing{distance, height, lookAhead, lookHeight, lookForward};
    const auto* tuning = target ? target->gameObject()->GetComponent<ChaseCameraTuning>() : nullptr;
    const Framing framing = tuning ? Framing{tuning->distance, tuning->height, tuning->lookAhead,
                                             tuning->lookHeight, tuning->lookForward}
                                   : *ownFraming_;
    distance = framing.distance;
    height = framing.height;
    lookAhead = framing.lookAhead;
    lookHeight = framing.lookHeight;
    lookForward = framing.lookForward;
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
    // Setting this first makes the fallback velocity in Place zero, so a jump to a far target does
    // not throw the look point ahead.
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
    if (impactLeft_ > 0.0f) {
        // Runs on unscaled time, so slow motion does not stretch the impact view.
        HoldImpactView(Time::unscaledDeltaTime());
        return;
    }
    const float dt = Time::deltaTime();
    Place(Blend(positionSmoothing, dt), Blend(rotationSmoothing, dt));
}

void ChaseCamera::Place(float positionBlend, float rotationBlend) {
    Transform* t = target_.Get();
    const glm::vec3 targetPosition = t->position();
    // The floor keeps the division below finite while game time stands still.
    const float dt = std::max(Time::deltaTime(), 1e-4f);
    // The change of position serves targets without a Rigidbody; a body's own velocity replaces
    // it.
    glm::vec3 velocity = (targetPosition - lastTargetPosition_) / dt;
    if (auto* body = targetBody_.Get(*t->gameObject()))
        velocity = body->velocity();
    lastTargetPosition_ = targetPosition;

    // Swing round behind the target's heading; driving backwards does not spin the camera.
    glm::vec3 wanted = FlatForward(*t);
    // Opposite headings blended at 0.5 cancel out, and the tiny x offset keeps normalize from
    // getting a zero vector.
    heading_ = glm::normalize(glm::mix(heading_, wanted, rotationBlend) + glm::vec3(1e-6f, 0, 0));

    const glm::vec3 lookPoint =
        targetPosition + glm::vec3(0, lookHeight, 0) + velocity * lookAhead + heading_ * lookForward;
    glm::vec3 goal = targetPosition - heading_ * distance + glm::vec3(0, height, 0);

    // Keep the target in sight: stop in front of scenery between the target and the camera.
    const glm::vec3 eye = targetPosition + glm::vec3(0, lookHeight, 0);
    const float reach = glm::distance(goal, eye);
    // FreeReach returns reach itself when the line is free or the points nearly coincide, so the
    // division runs only for a blocked line of real length. minimumDistance wins over a shorter
    // free length.
    if (const float free = FreeReach(eye, goal); free < reach)
        goal = eye + (goal - eye) / reach * std::max(minimumDistance, free);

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
    // Back from a side view the look swings round with the camera instead of jumping.
    if (returning_) {
        look_ = glm::mix(look_, lookPoint, positionBlend);
        // The glide ends once the look is within 0.05 of the look point, and from then on it
        // follows directly.
        returning_ = glm::distance(look_, lookPoint) > 0.05f;
    } else {
        look_ = lookPoint;
    }
    // With look point and camera in one place there is no direction to look in, so the old
    // rotation stays.
    if (glm::length(look_ - position) > 1e-3f)
        self->LookAt(look_);
}

// Returns how much of the way from one point to the other is free, from 0 up to the full distance.
// A collisionRadius of zero or less uses a plain ray.
float ChaseCamera::FreeReach(const glm::vec3& from, const glm::vec3& to) const {
    const glm::vec3 along = to - from;
    const float reach = glm::length(along);
    if (reach <= 1e-3f)
        return reach;
    const Transform* t = target_.Get();
    const Transform* root = t ? t->root() : nullptr;
    RaycastHit hit;
    const bool swept = collisionRadius > 0.0f;
    if (!(swept ? Physics::SphereCast(from, collisionRadius, along / reach, hit, reach, Obstacles(), false,
                                      root)
                : Physics::Raycast(from, along / reach, hit, reach, Obstacles(), false)))
        return reach;
    // A hit on the target's own hierarchy does not count as scenery.
    if (root && hit.collider && hit.collider->transform()->IsChildOf(root))
        return reach;
    // A ray has no thickness, so 0.2 is taken off to stop short of the surface: a hit at 3.0
    // leaves 2.8. The sphere's radius already gives that gap.
    return std::max(0.0f, hit.distance - (swept ? 0.0f : 0.2f));
}

LayerMask ChaseCamera::Obstacles() const {
    // What vehicles left on the road never pushes the camera about.
    const int wreck = LayerMask::NameToLayer(KitSettings::Instance().wreckLayerName);
    // Without such a layer the mask is used as set, since a shift by a negative count is
    // undefined.
    return wreck < 0 ? obstacleLayers : LayerMask(obstacleLayers.value & ~(1u << wreck));
}

void ChaseCamera::ShowImpact(const glm::vec3& point) {
    const Transform* t = target_.Get();
    // A view already running is not replaced, so further hits in the same crash do not restart it.
    if (!t || !placed_ || impactLeft_ > 0.0f || crashViewSeconds <= 0.0f ||
        !KitSettings::Instance().crashCamera)
        return;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = glm::cross(up, heading_);
    const glm::vec3 from = t->position() + up * lookHeight;
    // The side the camera is on first; the other when scenery leaves no room there.
    const float cameraSide = glm::dot(transform()->position() - point, right) >= 0.0f ? 1.0f : -1.0f;
    float bestFree = -1.0f;
    glm::vec3 best(0.0f);
    for (const float side : {cameraSide, -cameraSide}) {
        const glm::vec3 eye =
            point + right * (side * crashViewDistance) - heading_ * crashViewBack + up * crashViewHeight;
        const float reach = glm::distance(from, eye);
        const float free = FreeReach(from, eye);
        // FreeReach is never negative, so the first side always beats the starting -1. The second
        // must be strictly freer, and a tie keeps the camera's side.
        if (free > bestFree) {
            bestFree = free;
            // Pulls the eye in along the line: with 4 of 5 units free it stands at 80 percent of
            // the way.
            best = reach > 1e-3f ? from + (eye - from) * (free / reach) : eye;
        }
        if (free >= reach - 1e-3f)
            break;
    }
    if (bestFree < minimumDistance)
        return;  // walled in: the chase view goes on
    impactPoint_ = point;
    impactEye_ = best;
    impactLeft_ = crashViewSeconds;
    returning_ = false;
}

void ChaseCamera::HoldImpactView(float dt) {
    Transform* self = transform();
    self->SetPosition(impactEye_);
    self->LookAt(impactPoint_);
    // The shake keeps fading though this view does not show it, so an old jolt does not return at
    // full strength afterwards.
    shake_ *= std::exp(-shakeDecay * dt);
    impactLeft_ -= dt;
    if (impactLeft_ > 0.0f)
        return;
    impactLeft_ = 0.0f;
    returning_ = true;
    // Place blends the look from here, so the swing back begins at the impact point.
    look_ = impactPoint_;
    shaken_ = false;  // the swing back starts from the side view
}

}  // namespace dw
