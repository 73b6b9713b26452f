#include "game/generic/ConfigurableJointComponent.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Generic {

void ConfigurableJointComponent::Start() {
    DENTWORK_PENDING("ConfigurableJointComponent::Start");
}

void ConfigurableJointComponent::OnJointBreak(float) {
    DENTWORK_PENDING("ConfigurableJointComponent::OnJointBreak");
}

void ConfigurableJointComponent::Rotate() {
    DENTWORK_PENDING("ConfigurableJointComponent::Rotate");
}

void ConfigurableJointComponent::LockMotion() {
    DENTWORK_PENDING("ConfigurableJointComponent::LockMotion");
}

void ConfigurableJointComponent::LimitRotation() {
    DENTWORK_PENDING("ConfigurableJointComponent::LimitRotation");
}

void ConfigurableJointComponent::SetAnchors() {
    DENTWORK_PENDING("ConfigurableJointComponent::SetAnchors");
}

void ConfigurableJointComponent::SetAngularLimits() {
    DENTWORK_PENDING("ConfigurableJointComponent::SetAngularLimits");
}

}  // namespace Velmora::Dentwork::Generic
