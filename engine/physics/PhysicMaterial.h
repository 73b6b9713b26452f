#pragma once

#include "engine/core/DataAsset.h"

namespace dw {

/// Surface settings of a collider: friction and bounciness (content kind "data", type "PhysicMaterial").
/// Bullet has one friction coefficient per surface: it uses `dynamicFriction`; `staticFriction` is kept
/// for content. Two touching surfaces combine by averaging.
class PhysicMaterial : public DataAsset {
public:
    /// Friction while sliding, 0 to 1 and above.
    float dynamicFriction = 0.6f;
    /// Friction at rest (kept for content; see the class comment).
    float staticFriction = 0.6f;
    /// Restitution, 0 (no bounce) to 1 (elastic).
    float bounciness = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("dynamicFriction", dynamicFriction);
        v("staticFriction", staticFriction);
        v("bounciness", bounciness);
    }
};

}  // namespace dw
