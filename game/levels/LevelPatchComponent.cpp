#include "game/levels/LevelPatchComponent.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Levels::Core {

void LevelPatchComponent::SetHurdlesKinematic(bool) {
    DENTWORK_PENDING("LevelPatchComponent::SetHurdlesKinematic");
}

void LevelPatchComponent::SetHurdlesRigidbodyContraints(dw::RigidbodyConstraints) {
    DENTWORK_PENDING("LevelPatchComponent::SetHurdlesRigidbodyContraints");
}

void LevelPatchComponent::Awake() {
    DENTWORK_PENDING("LevelPatchComponent::Awake");
}

}  // namespace Velmora::Dentwork::Levels::Core
