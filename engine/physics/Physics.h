#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace dw {

class Collider;
class Transform;

/// Scene-wide physics settings and queries, on the running engine's PhysicsWorld.
class Physics {
public:
    /// Gravity, m/s² (default (0, -9.81, 0)).
    static glm::vec3 gravity();
    /// Sets gravity.
    static void SetGravity(const glm::vec3& gravity);
    /// Bullet substeps per fixed step (default 1; vehicles may want more).
    static int substeps();
    /// Sets the substeps per fixed step (1 to 16).
    static void SetSubsteps(int substeps);
    /// Makes layers `a` and `b` ignore each other, or collide again with `ignore` false.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers `a` and `b` ignore each other.
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Every collider touching or inside the sphere whose layer is in `layerMask`, each once.
    /// Triggers count unless `hitTriggers` is false.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask layerMask = LayerMask::Everything(),
                                                bool hitTriggers = true);
    /// Casts a ray; on a hit within `maxDistance` fills `hit` and returns true.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask layerMask = LayerMask::Everything(), bool hitTriggers = true);
    /// Sweeps a sphere of `radius` from `origin` along `direction`; on a hit within `maxDistance`
    /// fills `hit` (its distance is how far the centre travelled) and returns true. Bodies on
    /// `ignoreRoot` or under it (a vehicle's own parts) are passed through.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           LayerMask layerMask = LayerMask::Everything(), bool hitTriggers = true,
                           const Transform* ignoreRoot = nullptr);
};

}  // namespace dw
