#include "game/vehicles/DetachablePart.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Vehicles::Core {

DetachablePart::DetachablePart() = default;
DetachablePart::~DetachablePart() = default;

void DetachablePart::OnCollision(const dw::Collision&, float) {
    DENTWORK_PENDING("DetachablePart::OnCollision");
}

void DetachablePart::OnRepair() {
    DENTWORK_PENDING("DetachablePart::OnRepair");
}

void DetachablePart::Start() {
    DENTWORK_PENDING("DetachablePart::Start");
}

void DetachablePart::Update() {
    DENTWORK_PENDING("DetachablePart::Update");
}

void DetachablePart::GetJointProperties() {
    DENTWORK_PENDING("DetachablePart::GetJointProperties");
}

dw::Routine DetachablePart::LockJoint() {
    return DENTWORK_PENDING("DetachablePart::LockJoint");
}

void DetachablePart::CheckJoint() {
    DENTWORK_PENDING("DetachablePart::CheckJoint");
}

dw::Routine DetachablePart::DisablePart(float) {
    return DENTWORK_PENDING("DetachablePart::DisablePart");
}

}  // namespace Velmora::Dentwork::Vehicles::Core
