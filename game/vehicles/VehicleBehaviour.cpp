#include "game/vehicles/VehicleBehaviour.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Vehicles::Core {

VehicleBehaviour::VehicleBehaviour() = default;
VehicleBehaviour::~VehicleBehaviour() = default;

void VehicleBehaviour::SetVehicleControllable(bool) {
    DENTWORK_PENDING("VehicleBehaviour::SetVehicleControllable");
}

void VehicleBehaviour::InitializeDamageable() {
    DENTWORK_PENDING("VehicleBehaviour::InitializeDamageable");
}

float VehicleBehaviour::GetPartStrength(const DamagablePart&) const {
    return DENTWORK_PENDING("VehicleBehaviour::GetPartStrength");
}

float VehicleBehaviour::GetWheelDamage(const VehicleComponent*) const {
    return DENTWORK_PENDING("VehicleBehaviour::GetWheelDamage");
}

float VehicleBehaviour::GetOverallDamage() const {
    return DENTWORK_PENDING("VehicleBehaviour::GetOverallDamage");
}

void VehicleBehaviour::CrushedPartsCounter(DamagablePart&) {
    DENTWORK_PENDING("VehicleBehaviour::CrushedPartsCounter");
}

void VehicleBehaviour::DestroyDeAttachedVehicleComponenets() {
    DENTWORK_PENDING("VehicleBehaviour::DestroyDeAttachedVehicleComponenets");
}

void VehicleBehaviour::Awake() {
    DENTWORK_PENDING("VehicleBehaviour::Awake");
}

void VehicleBehaviour::OnEnable() {
    DENTWORK_PENDING("VehicleBehaviour::OnEnable");
}

void VehicleBehaviour::Start() {
    DENTWORK_PENDING("VehicleBehaviour::Start");
}

void VehicleBehaviour::Update() {
    DENTWORK_PENDING("VehicleBehaviour::Update");
}

void VehicleBehaviour::FixedUpdate() {
    DENTWORK_PENDING("VehicleBehaviour::FixedUpdate");
}

void VehicleBehaviour::OnTriggerEnter(dw::Collider&) {
    DENTWORK_PENDING("VehicleBehaviour::OnTriggerEnter");
}

void VehicleBehaviour::OnTriggerExit(dw::Collider&) {
    DENTWORK_PENDING("VehicleBehaviour::OnTriggerExit");
}

void VehicleBehaviour::OnDisable() {
    DENTWORK_PENDING("VehicleBehaviour::OnDisable");
}

void VehicleBehaviour::OnDestroy() {
    DENTWORK_PENDING("VehicleBehaviour::OnDestroy");
}

void VehicleBehaviour::OnVehicleCollision(dw::CarController&, const dw::Collision&) {
    DENTWORK_PENDING("VehicleBehaviour::OnVehicleCollision");
}

void VehicleBehaviour::OnFreeFallTriggerCallBack(glm::vec3) {
    DENTWORK_PENDING("VehicleBehaviour::OnFreeFallTriggerCallBack");
}

void VehicleBehaviour::OnHurdlesTriggerEnter(Levels::Core::InteractableComponent*) {
    DENTWORK_PENDING("VehicleBehaviour::OnHurdlesTriggerEnter");
}

void VehicleBehaviour::OnHurdlesTriggerExit(Levels::Core::InteractableComponent*) {
    DENTWORK_PENDING("VehicleBehaviour::OnHurdlesTriggerExit");
}

void VehicleBehaviour::CheckIfStuck() {
    DENTWORK_PENDING("VehicleBehaviour::CheckIfStuck");
}

void VehicleBehaviour::NavigatePointer() {
    DENTWORK_PENDING("VehicleBehaviour::NavigatePointer");
}

void VehicleBehaviour::OnReachedFinishLine() {
    DENTWORK_PENDING("VehicleBehaviour::OnReachedFinishLine");
}

void VehicleBehaviour::OnVehicleChassisDeattached() {
    DENTWORK_PENDING("VehicleBehaviour::OnVehicleChassisDeattached");
}

void VehicleBehaviour::OnCompletionInterstialAdClose() {
    DENTWORK_PENDING("VehicleBehaviour::OnCompletionInterstialAdClose");
}

void VehicleBehaviour::OnFailedInterstialAdClose() {
    DENTWORK_PENDING("VehicleBehaviour::OnFailedInterstialAdClose");
}

}  // namespace Velmora::Dentwork::Vehicles::Core
