/*
 * Turns a vehicle's collisions and motion into particles, camera reactions, slow motion and tyre
 * marks. A contact passes from OnCollisionEnter to ShowHit, which first tells the OnHit
 * subscribers and then holds the derived impulse against a separate threshold for each effect.
 * Update counts the slow motion down in real time, and OnDisable ends it early. FixedUpdate works
 * apart from hits: it derives the slide and scrape values from the body's velocity, and
 * CrashSounds reads them for its loops.
 */
#include "engine/vehiclekit/CrashEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/WheelCollider.h"

namespace dw {

namespace {
constexpr int kMostContactsWithSparks = 4;
}

void CrashEffects::OnCollisionEnter(const Collision& collision) {
    ShowHit(collision, DamageModule::DerivedImpulse(collision.impulse(), 0.0f));
}

void CrashEffects::ShowHit(const Collision& collision, float impulse) {
    // Contact 0 is read further down, and the spark strength is divided by the number of points,
    // so a collision without contacts leaves before anything happens, the event included.
    if (collision.contacts().empty())
        return;
    onHit_.Invoke(collision, impulse);
    // With the default thresholds, an impulse of 0.1 stops here though subscribers have heard of
    // it; 1.0 gives sparks, debris, smoke and a 0.08 m shake; 1.5 also asks for slow motion and
    // the side view.
    if (impulse < sparkImpulse)
        return;
    if (ParticleSystem* particles = ParticleSystem::main()) {
        const int points = std::min(collision.contactCount(), kMostContactsWithSparks);
        // The normal points into this vehicle. Sparks and debris start just off the other surface
        // and fly up and back over the vehicle: flying on into what was hit, or low along the
        // body, they would hide behind the car from the chase camera.
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        for (int i = 0; i < points; ++i) {
            const ContactPoint& contact = collision.GetContact(i);
            // The strength is capped at 4 and split between the points: an impulse of 6 on four
            // contacts gives each 1, so many contacts do not multiply the sparks.
            particles->Emit(sparks, contact.point + contact.normal * 0.1f + up * 0.1f,
                            up * 2.0f + contact.normal * 0.5f, std::min(impulse, 4.0f) / points);
        }
        if (impulse >= heavyImpulse) {
            const ContactPoint& first = collision.GetContact(0);
            particles->Emit(debris, first.point + first.normal * 0.1f, up + first.normal * 0.8f);
            particles->Emit(smoke, first.point, up);
        }
    }
    // Slow motion only from normal speed: never over a pause or another slow motion.
    if (impulse >= slowMotionImpulse && KitSettings::Instance().slowMotion && Time::timeScale() == 1.0f &&
        slowMotionScale > 0.0f && slowMotionScale < 1.0f) {
        // Because the scale must be exactly 1 to get here, a second hard hit during the slow
        // motion does not restart its countdown.
        Time::SetTimeScale(slowMotionScale);
        slowMotionLeft_ = slowMotionSeconds;
    }
    if (Camera* camera = Camera::main()) {
        // Only the vehicle the camera is following may shake it or cut the view.
        if (auto* chase = camera->GetComponent<ChaseCamera>(); chase && chase->target() == transform()) {
            chase->Shake(impulse * shakePerImpulse);
            if (impulse >= crashCameraImpulse)
                chase->ShowImpact(collision.GetContact(0).point);
        }
    }
}

void CrashEffects::Update() {
    if (slowMotionLeft_ <= 0.0f)
        return;
    // The last frame goes to EndSlowMotion with the remaining time still above zero, since that is
    // its sign that this vehicle owns the slow motion; subtracting first would leave time slowed.
    if (slowMotionLeft_ <= Time::unscaledDeltaTime())
        EndSlowMotion();
    else
        slowMotionLeft_ -= Time::unscaledDeltaTime();
}

void CrashEffects::OnDisable() {
    EndSlowMotion();  // a vehicle removed in its slow motion leaves time running normally
}

void CrashEffects::EndSlowMotion() {
    // Someone else may have changed the scale since (a pause): theirs stays.
    if (slowMotionLeft_ > 0.0f && Time::timeScale() == slowMotionScale)
        Time::SetTimeScale(1.0f);
    slowMotionLeft_ = 0.0f;
}

void CrashEffects::FixedUpdate() {
    auto* controller = controller_.Get(*this);
    Rigidbody* body = controller ? controller->rigid() : nullptr;
    if (!body) {
        skidStrength_ = scrapeSpeed_ = 0.0f;
        return;
    }
    const glm::vec3 velocity = body->velocity();
    const float forwardSpeed = glm::dot(velocity, transform()->forward());
    const float sideways = std::fabs(glm::dot(velocity, transform()->right()));
    // Absolute speeds make this positive when speed is lost in either direction. Going from 20 to
    // 19.8 m/s in 0.02 s gives 10, above the default brakeDeceleration of 6.5.
    const float slowing =
        (std::fabs(lastForwardSpeed_) - std::fabs(forwardSpeed)) / std::max(Time::deltaTime(), 1e-4f);
    lastForwardSpeed_ = forwardSpeed;
    scrapeSpeed_ = body->isTouchingFixed() ? glm::length(velocity) : 0.0f;
    const bool sliding =
        sideways > slideSpeed || (slowing > brakeDeceleration && std::fabs(forwardSpeed) > 2.0f);
    // By default a sideways speed of 3 m/s gives 0.33 and 9 m/s or more gives 1. The floor of 0.3
    // applies even without a slide, so the value counts only together with `sliding`.
    const float strength = std::clamp(
        std::max(sideways / (slideSpeed * 3.0f), slowing / (brakeDeceleration * 2.0f)), 0.3f, 1.0f);
    const std::array<WheelCollider*, 4> wheels = controller->wheels();
    auto onGround = [](const WheelCollider* wheel) {
        return wheel && wheel->gameObject()->activeInHierarchy() && wheel->isGrounded();
    };
    skidStrength_ = sliding && std::any_of(wheels.begin(), wheels.end(), onGround) ? strength : 0.0f;
    SkidMarks* marks = SkidMarks::main();
    if (!marks)
        return;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wheel = wheels[i];
        // Four consecutive numbers per vehicle keep tracks apart: instance 10 uses 40 to 43 and
        // instance 11 starts at 44.
        const int track = GetInstanceID() * 4 + static_cast<int>(i);
        if (!sliding || !onGround(wheel)) {
            marks->EndTrack(track);
            continue;
        }
        const Transform* hub = wheel->wheelModel ? wheel->wheelModel.Get() : wheel->transform();
        const glm::vec3 up = transform()->up();
        // One wheel radius below the hub, along the body's own up axis, is where the tyre meets
        // the ground.
        marks->AddPoint(track, hub->position() - up * wheel->radius, up, strength);
    }
}

}  // namespace dw
