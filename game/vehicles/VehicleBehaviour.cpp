#include "game/vehicles/VehicleBehaviour.h"

#include <array>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/WheelCollider.h"
#include "game/generic/Pending.h"
#include "game/manager/GameManager.h"
#include "game/view/GamePlayView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::Vehicles::Core {

struct VehicleBehaviour::PartEntry {
    DamageablePartType type;
    DamagablePart VehicleDamagableParts::*slot;  // null for the wheels
    float VehicleBehaviour::*figure;
};

const VehicleBehaviour::PartEntry* VehicleBehaviour::Parts(size_t& count) {
    using T = DamageablePartType;
    using P = VehicleDamagableParts;
    using B = VehicleBehaviour;
    // Kind order; the body parts among them come in slot order (kinds 1 to 11, then 16 and 17).
    static const PartEntry parts[] = {
        {T::Hood, &P::hoodComponent, &B::hoodDamage},
        {T::Trunk, &P::trunkComponent, &B::trunkDamage},
        {T::ChassisFrame, &P::chassisFrameComponent, &B::chassisFrameDamage},
        {T::Fender_FL, &P::fender_FL_Component, &B::fenderFLDamage},
        {T::Fender_FR, &P::fender_FR_Component, &B::fenderFRDamage},
        {T::Fender_RL, &P::fender_RL_Component, &B::fenderRLDamage},
        {T::Fender_RR, &P::fender_RR_Component, &B::fenderRRDamage},
        {T::Door_FL, &P::door_FL_Component, &B::doorFLDamage},
        {T::Door_FR, &P::door_FR_Component, &B::doorFRDamage},
        {T::Door_RL, &P::door_RL_Component, &B::doorRLDamage},
        {T::Door_RR, &P::door_RR_Component, &B::doorRRDamage},
        {T::Wheel_FL, nullptr, &B::wheelFLDamage},
        {T::Wheel_FR, nullptr, &B::wheelFRDamage},
        {T::Wheel_RL, nullptr, &B::wheelRLDamage},
        {T::Wheel_RR, nullptr, &B::wheelRRDamage},
        {T::FrontBumper, &P::frontBumperComponent, &B::frontBumperDamage},
        {T::RearBumper, &P::rearBumperComponent, &B::rearBumperDamage},
    };
    count = std::size(parts);
    return parts;
}

VehicleBehaviour::VehicleBehaviour() = default;
VehicleBehaviour::~VehicleBehaviour() = default;

VehicleBehaviour::DamagablePart* VehicleBehaviour::SlotOf(DamageablePartType type) {
    size_t count = 0;
    const PartEntry* parts = Parts(count);
    for (size_t i = 0; i < count; ++i) {
        if (parts[i].type == type)
            return parts[i].slot ? &(vehicleDamagableParts.*parts[i].slot) : nullptr;
    }
    return nullptr;
}

float VehicleBehaviour::PartDamage(DamageablePartType type) const {
    size_t count = 0;
    const PartEntry* parts = Parts(count);
    for (size_t i = 0; i < count; ++i) {
        if (parts[i].type == type)
            return this->*parts[i].figure;
    }
    return 100.0f;
}

View::GamePlayView* VehicleBehaviour::gamePlayView() {
    if (!viewManager)
        viewManager = View::ViewManager::Instance();
    return viewManager ? viewManager->gamePlayView() : nullptr;
}

Dentwork::Manager::GameManager* VehicleBehaviour::gameManagerInstance() {
    if (!gameManager)
        gameManager = Dentwork::Manager::GameManager::Instance();
    return gameManager.Get();
}

void VehicleBehaviour::SetVehicleControllable(bool) {
    DENTWORK_PENDING("VehicleBehaviour::SetVehicleControllable");
}

void VehicleBehaviour::InitializeDamageable() {
    // This component sits on the vehicle's root, which may itself be placed under a holder.
    dw::GameObject* root = gameObject();
    carController = root->GetComponent<dw::CarController>();
    dw::CarController* controller = carController.Get();
    if (!controller)
        return;  // a vehicle template always carries its controller
    if (dw::DamageModule* module = controller->damageModule())
        module->Initialize(*controller, root->GetComponentsInChildren<dw::MeshFilter>(true));

    vehicleComponents.clear();
    for (VehicleComponent* component : root->GetComponentsInChildren<VehicleComponent>(true))
        vehicleComponents.emplace_back(component);
    overallTotalDamage *= static_cast<float>(vehicleComponents.size());

    for (const dw::Ref<VehicleComponent>& ref : vehicleComponents) {
        if (DamagablePart* slot = SlotOf(ref->GetDamageablePartType())) {
            slot->detachablePart = ref->GetDetachablePart();
            slot->isDamagablePartExist = true;
        }
    }

    const std::array<dw::WheelCollider*, 4> wheels = controller->wheels();
    dw::Ref<VehicleComponent>* wheelComponents[4] = {&wheel_FL_Component, &wheel_FR_Component,
                                                     &wheel_RL_Component, &wheel_RR_Component};
    for (size_t i = 0; i < wheels.size(); ++i)
        *wheelComponents[i] = wheels[i] ? wheels[i]->GetComponent<VehicleComponent>() : nullptr;

    if (View::GamePlayView* view = gamePlayView()) {
        const VehicleDamagableParts& p = vehicleDamagableParts;
        // The chassis frame stands in the schematic's roof slot; the bumpers have no slot there.
        view->InitDamageLayoutElements(
            p.hoodComponent.isDamagablePartExist, p.trunkComponent.isDamagablePartExist,
            p.chassisFrameComponent.isDamagablePartExist, p.fender_FL_Component.isDamagablePartExist,
            p.fender_FR_Component.isDamagablePartExist, p.fender_RL_Component.isDamagablePartExist,
            p.fender_RR_Component.isDamagablePartExist, p.door_FL_Component.isDamagablePartExist,
            p.door_FR_Component.isDamagablePartExist, p.door_RL_Component.isDamagablePartExist,
            p.door_RR_Component.isDamagablePartExist, true, true, true, true);
    }
}

float VehicleBehaviour::GetPartStrength(const DamagablePart& slot) const {
    // A slot that exists always has its panel on a sound template; without one it reads intact.
    const DetachablePart* panel = slot.detachablePart.Get();
    return panel ? panel->Strength() : 100.0f;
}

float VehicleBehaviour::GetWheelDamage(const VehicleComponent* wheel) const {
    return wheel && wheel->IsActive() ? 100.0f : 0.0f;
}

float VehicleBehaviour::GetOverallDamage() const {
    size_t count = 0;
    const PartEntry* parts = Parts(count);
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i)
        sum += this->*parts[i].figure;
    return sum / overallTotalDamage;
}

void VehicleBehaviour::CrushedPartsCounter(DamagablePart& slot) {
    if (slot.isCompleltyDamaged || GetPartStrength(slot) > 0.0f)
        return;
    ++currentCurshedPartsCount;
    slot.isCompleltyDamaged = true;
    // A slot without a panel reads intact, so a crushed slot always has one.
    if (View::GamePlayView* view = gamePlayView())
        view->PopCanvasCash(slot.detachablePart->transform()->position());
}

void VehicleBehaviour::DestroyDeAttachedVehicleComponenets() {
    for (const dw::Ref<VehicleComponent>& ref : vehicleComponents) {
        if (VehicleComponent* component = ref.Get())
            Destroy(component->gameObject());
    }
}

void VehicleBehaviour::RefreshDamage() {
    size_t count = 0;
    const PartEntry* parts = Parts(count);
    for (size_t i = 0; i < count; ++i) {
        if (!parts[i].slot)
            continue;  // wheels come after the body parts
        DamagablePart& slot = vehicleDamagableParts.*parts[i].slot;
        if (!slot.isDamagablePartExist)
            continue;
        this->*parts[i].figure = GetPartStrength(slot);
        CrushedPartsCounter(slot);
        if (parts[i].type != DamageablePartType::ChassisFrame)
            continue;
        if (Dentwork::Manager::GameManager* game = gameManagerInstance())
            game->SetIsLevelFailed(slot.isCompleltyDamaged);
        if (slot.isCompleltyDamaged)
            OnVehicleChassisDeattached();
    }
    wheelFLDamage = GetWheelDamage(wheel_FL_Component.Get());
    wheelFRDamage = GetWheelDamage(wheel_FR_Component.Get());
    wheelRLDamage = GetWheelDamage(wheel_RL_Component.Get());
    wheelRRDamage = GetWheelDamage(wheel_RR_Component.Get());
    overallDamage = GetOverallDamage() * 100.0f;
    if (View::GamePlayView* view = gamePlayView()) {
        view->UpdateDamageLayoutStats(
            overallDamage, hoodDamage, trunkDamage, chassisFrameDamage, frontBumperDamage, rearBumperDamage,
            fenderFLDamage, fenderFRDamage, fenderRLDamage, fenderRRDamage, doorFLDamage, doorFRDamage,
            doorRLDamage, doorRRDamage, wheelFLDamage, wheelFRDamage, wheelRLDamage, wheelRRDamage);
    }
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
