#include "game/vehicles/OverlapContactImpactor.h"

#include "game/generic/Pending.h"
#include "game/vehicles/VehicleBehaviour.h"

namespace Velmora::Dentwork::Vehicles::Core {

OverlapContactImpactor::OverlapContactImpactor() = default;
OverlapContactImpactor::~OverlapContactImpactor() = default;

void OverlapContactImpactor::ApplyShockDamage() {
    DENTWORK_PENDING("OverlapContactImpactor::ApplyShockDamage");
}

void OverlapContactImpactor::ApplyShockDamage(float) {
    DENTWORK_PENDING("OverlapContactImpactor::ApplyShockDamage");
}

void OverlapContactImpactor::ApplySpheredContactDamage(glm::vec3, float) {
    DENTWORK_PENDING("OverlapContactImpactor::ApplySpheredContactDamage");
}

void OverlapContactImpactor::ApplySpheredContactDamage(glm::vec3, float, float) {
    DENTWORK_PENDING("OverlapContactImpactor::ApplySpheredContactDamage");
}

void OverlapContactImpactor::Awake() {
    DENTWORK_PENDING("OverlapContactImpactor::Awake");
}

}  // namespace Velmora::Dentwork::Vehicles::Core
