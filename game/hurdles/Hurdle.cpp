#include "game/hurdles/Hurdle.h"

#include "engine/physics/Collision.h"
#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Hurdles {

void Hurdle::Awake() {
    DENTWORK_PENDING("Hurdle::Awake");
}

void Hurdle::OnCollisionEnter(const dw::Collision&) {
    DENTWORK_PENDING("Hurdle::OnCollisionEnter");
}

void Hurdle::OnJointBreak(float) {
    DENTWORK_PENDING("Hurdle::OnJointBreak");
}

void Hurdle::DamageMesh(const dw::Collision&, float) {
    DENTWORK_PENDING("Hurdle::DamageMesh");
}

}  // namespace Velmora::Dentwork::Hurdles
