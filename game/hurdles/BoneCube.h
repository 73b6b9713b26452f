#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/hurdles/SoftbodyProp.h"

namespace Velmora::Dentwork::Hurdles {

/// A soft-body cube: eight corner nodes joined by sixteen springs at the first frame. A, B, F, E
/// form one face and D, C, G, H the opposite one (A facing D, B facing C, F facing G, E facing H).
class BoneCube : public SoftbodyProp {
public:
    /// Builds the node colliders, bodies and springs.
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        v("A", A);
        v("B", B);
        v("C", C);
        v("D", D);
        v("E", E);
        v("F", F);
        v("G", G);
        v("H", H);
        SoftbodyProp::Reflect(v);
    }

private:
    /// The corner nodes (content).
    dw::Ref<dw::GameObject> A, B, C, D, E, F, G, H;
};

}  // namespace Velmora::Dentwork::Hurdles
