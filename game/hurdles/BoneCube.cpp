#include "game/hurdles/BoneCube.h"

#include <array>
#include <utility>

namespace Velmora::Dentwork::Hurdles {

void BoneCube::Start() {
    InitSoftbody(dw::RigidbodyConstraints::None);
    for (const dw::Ref<dw::GameObject>& node : {A, B, C, D, E, F, G, H})
        Softbody::AddCollider(node.Get());
    // The four edges between the faces ABFE and DCGH, the four body diagonals, then the edges of
    // each face; the first node of a pair carries the joint.
    const std::array<std::pair<const dw::Ref<dw::GameObject>*, const dw::Ref<dw::GameObject>*>, 16> springs{{
        {&A, &D},
        {&B, &C},
        {&F, &G},
        {&E, &H},
        {&A, &G},
        {&B, &H},
        {&F, &D},
        {&E, &C},
        {&A, &B},
        {&B, &F},
        {&F, &E},
        {&E, &A},
        {&D, &C},
        {&C, &G},
        {&G, &H},
        {&H, &D},
    }};
    for (const auto& [first, second] : springs)
        Softbody::AddSpring(first->Get(), second->Get());
}

}  // namespace Velmora::Dentwork::Hurdles
