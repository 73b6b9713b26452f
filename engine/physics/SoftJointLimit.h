#pragma once

namespace dw {

/// One limit of a configurable joint: the bound (metres for linear, degrees for angular), how much
/// the joint bounces off it, and the distance at which the limit starts to act. Bullet enforces the
/// bound exactly, so `contactDistance` is kept for content only.
struct SoftJointLimit {
    /// The bound: metres for the linear limit, degrees for the angular ones.
    float limit = 0.0f;
    /// Restitution at the bound, 0 to 1.
    float bounciness = 0.0f;
    /// Distance before the bound where it engages (kept for content; see above).
    float contactDistance = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("limit", limit);
        v("bounciness", bounciness);
        v("contactDistance", contactDistance);
    }
};

}  // namespace dw
