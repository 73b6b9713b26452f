#pragma once

#include <algorithm>
#include <optional>
#include <random>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace dw {

class Camera;
class Rigidbody;

/// Follows a target from behind at a set distance and height, looking a little ahead of it along
/// its motion, with smoothing. When scenery would hide the target or press against the camera, the
/// camera moves in front of it. A target may carry a ChaseCameraTuning with its own framing. A big
/// hit can cut to a side view of the impact for a moment, after which the camera swings back
/// behind the target. Setting a target that carries a CarController makes that vehicle the player
/// vehicle.
class ChaseCamera : public Behaviour {
public:
    /// The followed object, or null.
    Transform* target() const { return target_.Get(); }
    /// Follows `target` (null stops) framed by its ChaseCameraTuning (else by this rig's own values);
    /// the camera jumps to its place behind it at once.
    void SetTarget(Transform* target);
    /// The camera this rig moves (on this object or a child), or null.
    Camera* GetCamera() const;
    /// Puts the camera straight where it wants to be, without smoothing.
    void SnapToTarget();
    /// Shakes the camera by `metres` more (a hit), up to maxShake; the shake dies away by itself.
    void Shake(float metres) { shake_ = std::min(maxShake, shake_ + std::max(metres, 0.0f)); }
    /// How far the camera is shaken off its place now, metres.
    float shake() const { return shake_; }
    /// Cuts to a side view of an impact at `point` (world) for crashViewSeconds of real time, then
    /// swings back behind the target. Ignored while one is shown, without a target, or when
    /// KitSettings turn the crash camera off.
    void ShowImpact(const glm::vec3& point);
    /// True while the side view of an impact is shown.
    bool isShowingImpact() const { return impactLeft_ > 0.0f; }

    /// Distance behind the target, metres.
    float distance = 6.5f;
    /// Height above the target, metres.
    float height = 2.2f;
    /// Seconds of the target's motion the camera looks ahead.
    float lookAhead = 0.35f;
    /// Height of the point looked at above the target, metres.
    float lookHeight = 0.8f;
    /// How quickly the position follows, per second.
    float positionSmoothing = 6.0f;
    /// How quickly the heading follows, per second.
    float rotationSmoothing = 4.0f;
    /// Metres ahead of the target, along its heading, that the camera looks at: more shows more road.
    float lookForward = 0.0f;
    /// Closest the camera comes to the target when scenery is in the way, metres.
    float minimumDistance = 1.5f;
    /// Radius of the sphere swept from the target to the camera's place: scenery closer than this
    /// to the camera's path pulls it in, so the near plane never cuts into a wall.
    float collisionRadius = 0.3f;
    /// Layers that can stand between the camera and the target (the target's own parts never do).
    LayerMask obstacleLayers = LayerMask::Everything();
    /// Most the camera is shaken off its place, metres.
    float maxShake = 0.6f;
    /// How quickly a shake dies away, per second.
    float shakeDecay = 5.0f;
    /// Whether a target with a CarController becomes the player vehicle.
    bool registerPlayerVehicle = true;
    /// How long the side view of an impact holds, seconds of real time (slow motion or not).
    float crashViewSeconds = 1.2f;
    /// How far to the side of the impact the side view stands, metres.
    float crashViewDistance = 5.5f;
    /// Height of the side view above the impact, metres.
    float crashViewHeight = 1.6f;
    /// How far behind the impact (along the target's heading) the side view stands, metres, so
    /// that the view takes in the vehicle as well as what it hit.
    float crashViewBack = 2.0f;

    void Start() override;
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v("target", target_);
        v("distance", distance);
        v("height", height);
        v("lookAhead", lookAhead);
        v("lookHeight", lookHeight);
        v("positionSmoothing", positionSmoothing);
        v("rotationSmoothing", rotationSmoothing);
        v("lookForward", lookForward);
        v("minimumDistance", minimumDistance);
        v("collisionRadius", collisionRadius);
        v("obstacleLayers", obstacleLayers);
        v("maxShake", maxShake);
        v("shakeDecay", shakeDecay);
        v("registerPlayerVehicle", registerPlayerVehicle);
        v("crashViewSeconds", crashViewSeconds);
        v("crashViewDistance", crashViewDistance);
        v("crashViewHeight", crashViewHeight);
        v("crashViewBack", crashViewBack);
    }

private:
    /// The framing values a target may set.
    struct Framing {
        float distance, height, lookAhead, lookHeight, lookForward;
    };
    void Place(float positionBlend, float rotationBlend);
    void RegisterPlayer();
    void ApplyFraming(const Transform* target);
    /// Holds the side view of the impact; `dt` is real time.
    void HoldImpactView(float dt);
    /// How far from `from` toward `to` the camera's sphere gets before scenery stops it.
    float FreeReach(const glm::vec3& from, const glm::vec3& to) const;
    LayerMask Obstacles() const;

    Ref<Transform> target_;
    CachedComponent<Rigidbody> targetBody_;
    glm::vec3 heading_{0.0f, 0.0f, 1.0f};
    glm::vec3 lastTargetPosition_{0.0f};
    bool placed_ = false;
    float shake_ = 0.0f;
    bool shaken_ = false;
    glm::vec3 restPosition_{0.0f};
    std::mt19937 shakeRandom_{7u};
    std::optional<Framing> ownFraming_;  // the rig's own values, for targets without a tuning
    float impactLeft_ = 0.0f;
    bool returning_ = false;  // swinging back from a side view: the look point follows smoothly
    glm::vec3 impactPoint_{0.0f}, impactEye_{0.0f}, look_{0.0f};
};

}  // namespace dw
