#include "game/hurdles/BoneSphere.h"

namespace Velmora::Dentwork::Hurdles {

void BoneSphere::Start() {
    InitSoftbody(dw::RigidbodyConstraints::FreezeRotation);
    // The centre is always the same small, heavy sphere, whatever the prop's settings say.
    Softbody::AddCollider(root.Get(), Softbody::ColliderShape::Sphere, 0.005f, 10.0f);
    for (const dw::Ref<dw::GameObject>& node : {x, x2, y, y2, z, z2})
        Softbody::AddCollider(node.Get());
    for (const dw::Ref<dw::GameObject>& node : {x, x2, y, y2, z, z2})
        Softbody::AddSpring(node.Get(), root.Get());
}

}  // namespace Velmora::Dentwork::Hurdles
