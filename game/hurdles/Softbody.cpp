#include "game/hurdles/Softbody.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void Softbody::Init(ColliderShape, float, float, float, float, dw::RigidbodyConstraints) {
    DENTWORK_PENDING("Softbody::Init");
}

void Softbody::Init(ColliderShape, float, float, float, float, dw::RigidbodyConstraints, dw::LineRenderer*,
                    bool) {
    DENTWORK_PENDING("Softbody::Init");
}

dw::Rigidbody* Softbody::AddCollider(dw::GameObject*) {
    return DENTWORK_PENDING("Softbody::AddCollider");
}

dw::Rigidbody* Softbody::AddCollider(dw::GameObject*, ColliderShape, float, float) {
    return DENTWORK_PENDING("Softbody::AddCollider");
}

dw::SpringJoint* Softbody::AddSpring(dw::GameObject*, dw::GameObject*) {
    return DENTWORK_PENDING("Softbody::AddSpring");
}

dw::SpringJoint* Softbody::AddSpring(dw::GameObject*, dw::GameObject*, float, float) {
    return DENTWORK_PENDING("Softbody::AddSpring");
}

dw::LineRenderer* Softbody::AddLine(dw::GameObject*, dw::GameObject*) {
    return DENTWORK_PENDING("Softbody::AddLine");
}

dw::LineRenderer* Softbody::AddLine(dw::GameObject*, dw::GameObject*, dw::LineRenderer*) {
    return DENTWORK_PENDING("Softbody::AddLine");
}

}  // namespace Velmora::Dentwork::Hurdles
