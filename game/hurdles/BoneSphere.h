#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/hurdles/SoftbodyProp.h"

namespace Velmora::Dentwork::Hurdles {

/// A soft-body star: six outer nodes sprung to a centre node at the first frame; no node turns.
/// The collider and mass settings are the outer nodes'; the centre is always a small heavy sphere.
class BoneSphere : public SoftbodyProp {
public:
    /// Builds the node colliders, bodies and springs.
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        v("root", root);
        v("x", x);
        v("x2", x2);
        v("y", y);
        v("y2", y2);
        v("z", z);
        v("z2", z2);
        SoftbodyProp::Reflect(v);
    }

private:
    /// The centre node (content).
    dw::Ref<dw::GameObject> root;
    /// The outer nodes (content).
    dw::Ref<dw::GameObject> x, x2, y, y2, z, z2;
};

}  // namespace Velmora::Dentwork::Hurdles
