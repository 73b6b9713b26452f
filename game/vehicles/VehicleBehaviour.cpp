#include "game/vehicles/VehicleBehaviour.h"

#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/ads/InterstitialAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/Tween.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "engine/vehiclekit/WheelCollider.h"
#include "game/hurdles/HydraulicPresserController.h"
#include "game/hurdles/SmileyCannonController.h"
#include "game/levels/InteractableComponent.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPatchComponent.h"
#include "game/levels/TrailModeLevel.h"
#include "game/manager/AdManager.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/PausePanelView.h"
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

void VehicleBehaviour::SetVehicleControllable(bool isControllable) {
    if (dw::CarController* controller = carController.Get())
        controller->SetControlEnabled(isControllable);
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
    // Only the parts the vehicle has count: a missing part's figure stays 100, and adding it would
    // read an intact vehicle without rear doors as more than whole.
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        if (parts[i].slot && !(vehicleDamagableParts.*parts[i].slot).isDamagablePartExist)
            continue;
        sum += this->*parts[i].figure;
    }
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
    viewManager = View::ViewManager::Instance();
    gameManager = Dentwork::Manager::GameManager::Instance();
    levelManager = Levels::Manager::LevelManager::Instance();
    audioManager = Dentwork::Manager::AudioManager::Instance();
    adManager = Dentwork::Manager::AdManager::Instance();
    mobileButtons = dw::MobileDrivingButtons::Instance();
}

void VehicleBehaviour::OnEnable() {
    dw::Ref<VehicleBehaviour> self(this);
    collisionSubscription = dw::CarController::OnPlayerCollision().Subscribe(
        [self](dw::CarController& controller, const dw::Collision& collision) {
            if (VehicleBehaviour* vehicle = self.Get())
                vehicle->OnVehicleCollision(controller, collision);
        },
        this);
    // The refresh above reads the panels as earlier hits left them; this one shows the hit's own
    // result at once (and ends the run on the hit that crushes the chassis frame, even when no
    // later collision comes).
    damagedSubscription = dw::CarController::OnPlayerCollisionDamaged().Subscribe(
        [self](dw::CarController& controller, const dw::Collision& collision) {
            VehicleBehaviour* vehicle = self.Get();
            if (vehicle && vehicle->CountsCollision(controller, collision))
                vehicle->RefreshDamage();
        },
        this);
}

void VehicleBehaviour::OnDisable() {
    dw::CarController::OnPlayerCollision().Unsubscribe(collisionSubscription);
    dw::CarController::OnPlayerCollisionDamaged().Unsubscribe(damagedSubscription);
    collisionSubscription = damagedSubscription = 0;
    // A vehicle removed while boosting must not leave the next one with the gas pressed.
    dw::MobileDrivingButtons* buttons = mobileButtons.Get();
    if (buttons && isGasPressedByBoost)
        buttons->SetPressed(dw::DrivingButtonKind::Gas, false);
    isGasPressedByBoost = false;
}

void VehicleBehaviour::Start() {
    InitializeDamageable();
    if (View::GamePlayView* view = gamePlayView())
        view->SetSpeedHudText(0.0f, true);
    currentCurshedPartsCount = 0;
    if (dw::Transform* arrow = NavigationPointerHolder.Get())
        arrow->gameObject()->SetActive(isNavigationPointer);
    if (Levels::Manager::LevelManager* levels = levelManager.Get()) {
        if (Levels::Core::LevelPatchComponent* patch = levels->GetSelectedLevelPatchComponent())
            navigatePointerTarget = patch->EndPoint();
    }
}

void VehicleBehaviour::Update() {
    dw::CarController* controller = carController.Get();
    if (!controller)
        return;
    if (dw::Input::GetKeyDown(dw::KeyCode::X))
        controller->Repair();
    if (viewManager) {
        if (View::GamePlayView* view = gamePlayView()) {
            // A car at rest reads about 0.7 km/h (the step's gravity before the wheels hold it): the
            // read-out shows such creeping speeds as standing still.
            const float speed = controller->speed();
            view->SetSpeedHudText(speed < kStandingSpeedKmh ? 0.0f : speed);
            view->NOS_Icon_Filler_Update(controller->boostAmount());
            view->NOS_Radial_Filler_Update(controller->currentBoostRegenerationTime(),
                                           controller->maxBoostRegenerationTime());
        }
    }
    GasFromBoost(*controller);
}

void VehicleBehaviour::GasFromBoost(dw::CarController& controller) {
    dw::MobileDrivingButtons* buttons = mobileButtons.Get();
    if (!buttons)
        return;
    if (buttons->IsPressed(dw::DrivingButtonKind::Boost) && controller.boostEnabled()) {
        isGasPressedByBoost = controller.boostAmount() > 15.0f;
        buttons->SetPressed(dw::DrivingButtonKind::Gas, isGasPressedByBoost);
    } else if (isGasPressedByBoost) {
        buttons->SetPressed(dw::DrivingButtonKind::Gas, false);
        isGasPressedByBoost = false;
    }
}

void VehicleBehaviour::FixedUpdate() {
    CheckIfStuck();
    if (isNavigationPointer)
        NavigatePointer();
}

void VehicleBehaviour::OnTriggerEnter(dw::Collider& other) {
    auto* interactable = other.gameObject()->GetComponent<Levels::Core::InteractableComponent>();
    if (!interactable)
        return;
    if (interactable->InteractableType() == Levels::Core::InteractableType::FreeFallTrigger)
        OnFreeFallTriggerCallBack(interactable->transform()->localPosition());
    if (interactable->InteractableType() == Levels::Core::InteractableType::Hurdles)
        OnHurdlesTriggerEnter(interactable);
}

void VehicleBehaviour::OnTriggerExit(dw::Collider& other) {
    auto* interactable = other.gameObject()->GetComponent<Levels::Core::InteractableComponent>();
    if (!interactable)
        return;
    if (interactable->InteractableType() == Levels::Core::InteractableType::FinishLine)
        OnReachedFinishLine();
    if (interactable->InteractableType() == Levels::Core::InteractableType::Hurdles)
        OnHurdlesTriggerExit(interactable);
}

void VehicleBehaviour::OnDestroy() {
    StopListeningToInterstitial();
    DestroyDeAttachedVehicleComponenets();
}

void VehicleBehaviour::OnVehicleCollision(dw::CarController& controller, const dw::Collision& collision) {
    if (CountsCollision(controller, collision))
        RefreshDamage();
}

bool VehicleBehaviour::CountsCollision(dw::CarController& controller, const dw::Collision& collision) {
    // The kit's event is class-level: a vehicle still waiting for its deferred destruction after a
    // restart must not count the new vehicle's hits against its own parts.
    if (&controller != carController.Get())
        return false;
    Dentwork::Manager::GameManager* game = gameManagerInstance();
    if (game && game->IsLevelFailed())
        return false;
    const dw::DamageModule* module = controller.damageModule();
    return module && module->damageFilter.Contains(collision.layer());
}

void VehicleBehaviour::OnFreeFallTriggerCallBack(glm::vec3 freeFallPosition) {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    Levels::Core::TrailModeLevel* level = levels ? levels->GetSelectedTrailModeLevel() : nullptr;
    if (!level || level->trailsMode != Levels::Core::TrailsMode::Challenge)
        return;
    dw::CarController* controller = carController.Get();
    dw::Rigidbody* body = controller ? controller->rigid() : nullptr;
    if (body)
        body->SetIsKinematic(true);
    dw::Transform* self = transform();
    self->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    self->SetPosition({freeFallPosition.x, freeFallPosition.y + 3.0f * deltaAltitudeDropOffset,
                       self->position().z - deltaPositionOffset});
    ++currentFreeFallCount;
    if (currentFreeFallCount > levels->MaxChallengeLevelFreeFall()) {
        After(0.5f, [this] {
            if (View::PausePanelView* pause = viewManager ? viewManager->pausePanelView() : nullptr)
                pause->OnRestartButtonClick();
        });
    } else {
        After(1.0f, [this] {
            // An ended run keeps its vehicle frozen.
            dw::CarController* car = carController.Get();
            if (car && !isRunEnded)
                car->rigid()->SetIsKinematic(false);
        });
    }
}

void VehicleBehaviour::OnHurdlesTriggerEnter(Levels::Core::InteractableComponent* interactable) {
    dw::GameObject* zone = interactable->gameObject();
    if (auto* cannons = zone->GetComponent<Hurdles::SmileyCannonController>())
        cannons->StartAlternateShooting();
    if (auto* pressers = zone->GetComponent<Hurdles::HydraulicPresserController>())
        pressers->StartPressers();
}

void VehicleBehaviour::OnHurdlesTriggerExit(Levels::Core::InteractableComponent* interactable) {
    if (auto* cannons = interactable->gameObject()->GetComponent<Hurdles::SmileyCannonController>())
        cannons->StopAlternateShooting();
}

void VehicleBehaviour::CheckIfStuck() {
    if (!isAutoRespawn)
        return;
    dw::CarController* controller = carController.Get();
    if (!controller)
        return;
    const dw::Rigidbody* body = controller->rigid();
    if (controller->isGrounded() || controller->speed() >= 5.0f || (body && body->isKinematic()) ||
        controller->throttleInput() <= 0.0f)
        return;
    currentResetTimer += dw::Time::deltaTime();
    if (currentResetTimer <= maxResetSpawnTime)
        return;
    // Without a placed segment the vehicle is still put upright, facing along +z.
    float yaw = 0.0f;
    if (Dentwork::Manager::GameManager* game = gameManagerInstance()) {
        if (dw::Transform* start = game->GetLevelPatchStartPoint())
            yaw = start->eulerAngles().y;
    }
    yaw = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
    dw::Transform* self = transform();
    self->SetEulerAngles({0.0f, yaw, 0.0f});
    if (yaw >= 90.0f)
        self->Translate({deltaPositionOffset, deltaAltitudeDropOffset, 0.0f});
    else
        self->Translate({0.0f, deltaAltitudeDropOffset, deltaPositionOffset});
    currentResetTimer = 0.0f;
}

void VehicleBehaviour::NavigatePointer() {
    dw::Transform* arrow = NavigationPointerHolder.Get();
    dw::Transform* target = navigatePointerTarget.Get();
    if (!arrow || !target)
        return;
    // The arrow turns along the line from the vehicle to the target, wherever the arrow itself sits.
    arrow->LookAt(arrow->position() + (target->position() - transform()->position()));
}

bool VehicleBehaviour::EndRun() {
    // A run ends once: a second exit of the finish line, or the finish after the chassis frame
    // broke, must not open a second panel (and pay twice).
    if (isRunEnded)
        return false;
    isRunEnded = true;
    dw::CarController* controller = carController.Get();
    if (controller) {
        controller->SetControlEnabled(false);
        if (dw::Rigidbody* body = controller->rigid())
            body->SetIsKinematic(true);
    }
    return true;
}

void VehicleBehaviour::ShowResult(void (VehicleBehaviour::*openPanel)(),
                                  void (VehicleBehaviour::*onInterstitialClose)()) {
    Dentwork::Manager::AdManager* ads = adManager.Get();
    if (!ads || !ads->IsInterstitialLoaded()) {
        (this->*openPanel)();
        return;
    }
    After(1.5f, [this, openPanel, onInterstitialClose] {
        Dentwork::Manager::AdManager* ads = adManager.Get();
        // An interstitial that expired during the wait would never close: the panel opens at once.
        if (!ads || !ads->IsInterstitialLoaded()) {
            (this->*openPanel)();
            return;
        }
        dw::Ref<VehicleBehaviour> self(this);
        interstitialSubscription = ads->OnInterstitialClose.Subscribe(
            [self, onInterstitialClose] {
                if (VehicleBehaviour* vehicle = self.Get())
                    (vehicle->*onInterstitialClose)();
            },
            this);
        ads->ShowInterstitialAd();
        // A loaded interstitial may still fail to show, and then no close ever comes: the panel
        // opens when, a moment later, none is on the screen and none has closed.
        After(kInterstitialShownCheckSeconds, [this, openPanel] {
            Dentwork::Manager::AdManager* ads = adManager.Get();
            const dw::InterstitialAd* ad = ads ? ads->CurrentInterstitial() : nullptr;
            if (interstitialSubscription == 0 || (ad && ad->state() == dw::FullScreenAd::State::Showing))
                return;
            StopListeningToInterstitial();
            (this->*openPanel)();
        });
    });
}

void VehicleBehaviour::After(float seconds, std::function<void()> call) {
    // Tied to this component: a vehicle destroyed in the meantime (restart, home) drops the call.
    dw::Tween::DelayedCall(seconds, std::move(call)).SetTarget(this);
}

void VehicleBehaviour::OpenCompletePanel() {
    if (View::CompletePanelView* panel = viewManager ? viewManager->completePanelView() : nullptr)
        panel->SetViewActive(numberOfCrushedParts, maxLevelReward, true);
}

void VehicleBehaviour::OpenFailPanel() {
    if (View::FailPanelView* panel = viewManager ? viewManager->failPanelView() : nullptr)
        panel->SetViewActive(currentCurshedPartsCount, 0, true);
}

void VehicleBehaviour::OnReachedFinishLine() {
    if (!EndRun())
        return;
    maxLevelReward = levelManager ? levelManager->GetSelectedLevelBonus() : 0;
    numberOfCrushedParts = currentCurshedPartsCount;
    if (Dentwork::Manager::AudioManager* audio = audioManager.Get())
        audio->PlayLevelCompleteSound();
    ShowResult(&VehicleBehaviour::OpenCompletePanel, &VehicleBehaviour::OnCompletionInterstialAdClose);
}

void VehicleBehaviour::OnCompletionInterstialAdClose() {
    StopListeningToInterstitial();
    OpenCompletePanel();
}

void VehicleBehaviour::OnVehicleChassisDeattached() {
    if (!EndRun())
        return;
    ShowResult(&VehicleBehaviour::OpenFailPanel, &VehicleBehaviour::OnFailedInterstialAdClose);
}

void VehicleBehaviour::OnFailedInterstialAdClose() {
    StopListeningToInterstitial();
    OpenFailPanel();
}

void VehicleBehaviour::StopListeningToInterstitial() {
    if (Dentwork::Manager::AdManager* ads = adManager.Get())
        ads->OnInterstitialClose.Unsubscribe(interstitialSubscription);
    interstitialSubscription = 0;
}

}  // namespace Velmora::Dentwork::Vehicles::Core
