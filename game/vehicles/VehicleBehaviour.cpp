/*
 * Ties the player vehicle to the game: it turns collisions into part-damage figures, feeds the
 * gameplay view, reacts to track triggers and ends the run. Start finds the car controller and
 * fills the damage slots, and until then collisions are rejected and Update returns at once. A
 * collision passes CountsCollision, then RefreshDamage lets the ledger rewrite the figure fields
 * before they go to the view. A crushed chassis frame or the finish line leads to the run outcome,
 * whose End gates the ending and whose Show leads back here to open a result panel. The ledger,
 * stuck monitor and arrow are friends that work directly on this object's fields, so renaming or
 * reordering steps here affects them too.
 */
#include "game/vehicles/VehicleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/MobileDrivingButtons.h"
#include "game/hurdles/HydraulicPresserController.h"
#include "game/hurdles/SmileyCannonController.h"
#include "game/levels/InteractableComponent.h"
#include "game/levels/LevelManager.h"
#include "game/levels/TrailModeLevel.h"
#include "game/manager/AdManager.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/NavigationArrow.h"
#include "game/vehicles/PartDamageLedger.h"
#include "game/vehicles/RunOutcome.h"
#include "game/vehicles/StuckMonitor.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/PausePanelView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::Vehicles::Core {

// The four helpers are declared last in the class, so they are built after the fields they work
// over and destroyed before them. The explicit cast is needed because RunResultPanels is a private
// base: the conversion is allowed inside this class but not inside make_unique.
VehicleBehaviour::VehicleBehaviour()
    : ledger_(std::make_unique<PartDamageLedger>(*this)),
      runOutcome_(std::make_unique<RunOutcome>(*this, adManager, static_cast<RunResultPanels&>(*this))),
      stuckMonitor_(std::make_unique<StuckMonitor>(*this)),
      navigationArrow_(std::make_unique<NavigationArrow>(*this)) {}

// Defaulted here rather than in the header because unique_ptr needs the complete helper types to
// delete them, and the header only forward-declares them.
VehicleBehaviour::~VehicleBehaviour() = default;

bool VehicleBehaviour::IsRunEnded() const {
    return runOutcome_->IsEnded();
}

VehicleBehaviour::DamagablePart* VehicleBehaviour::SlotOf(DamageablePartType type) {
    return ledger_->SlotOf(type);
}

float VehicleBehaviour::PartDamage(DamageablePartType type) const {
    return ledger_->Figure(type);
}

View::GamePlayView* VehicleBehaviour::CurrentGamePlayView() const {
    return viewManager ? viewManager->gamePlayView() : nullptr;
}

void VehicleBehaviour::SetVehicleControllable(bool isControllable) {
    if (dw::CarController* controller = carController.Get())
        controller->SetControlEnabled(isControllable);
}

// The order matters: the controller is found first, its damage module is initialised with the
// meshes, the ledger then collects the parts, and the view is told last which parts exist. Without
// a controller everything after the lookup is skipped, and later collisions and frames are ignored
// as well.
void VehicleBehaviour::InitializeDamageable() {
    // This component sits on the vehicle's root, which may itself be placed under a holder.
    dw::GameObject* root = gameObject();
    carController = root->GetComponent<dw::CarController>();
    dw::CarController* controller = carController.Get();
    if (!controller)
        return;  // a vehicle template always carries its controller
    if (dw::DamageModule* module = controller->damageModule())
        module->Initialize(*controller, root->GetComponentsInChildren<dw::MeshFilter>(true));

    ledger_->Collect(*root, *controller);

    if (View::GamePlayView* view = CurrentGamePlayView()) {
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
    return ledger_->OverallRatio();
}

// Does nothing more when the ledger reports that the slot was not newly counted, so a part pops
// its cash once even though refreshes keep visiting it.
void VehicleBehaviour::CrushedPartsCounter(DamagablePart& slot) {
    if (!ledger_->CountCrushed(slot))
        return;
    // A slot without a panel reads intact, so a crushed slot always has one.
    if (View::GamePlayView* view = CurrentGamePlayView())
        view->PopCanvasCash(slot.detachablePart->transform()->position());
}

void VehicleBehaviour::DestroyDeAttachedVehicleComponenets() {
    ledger_->DestroyComponents();
}

// The ledger must run first, because the view is handed the figure fields it has just written. The
// arguments go by position and differ from the layout set-up in InitializeDamageable: here the
// overall figure leads and the two bumpers follow the chassis frame.
void VehicleBehaviour::RefreshDamage() {
    ledger_->Refresh();
    if (View::GamePlayView* view = CurrentGamePlayView()) {
        view->UpdateDamageLayoutStats(
            overallDamage, hoodDamage, trunkDamage, chassisFrameDamage, frontBumperDamage, rearBumperDamage,
            fenderFLDamage, fenderFRDamage, fenderRLDamage, fenderRRDamage, doorFLDamage, doorFRDamage,
            doorRLDamage, doorRRDamage, wheelFLDamage, wheelFRDamage, wheelRLDamage, wheelRRDamage);
    }
}

// The failed flag is written on each call, false as well as true, so it mirrors the slot. Once it
// is true, CountsCollision turns further hits away. Repeated calls with a crushed frame are
// harmless to the outcome, since OnVehicleChassisDeattached stops when End refuses.
void VehicleBehaviour::OnChassisFrameRefreshed(const DamagablePart& chassisFrame) {
    if (Dentwork::Manager::GameManager* game = gameManager.Get())
        game->SetIsLevelFailed(chassisFrame.isCompleltyDamaged);
    if (chassisFrame.isCompleltyDamaged)
        OnVehicleChassisDeattached();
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
    // The handlers capture a reference rather than the bare pointer and resolve it at each event,
    // so an event that finds no vehicle is dropped.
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
    // Gas is let go only if the boost pressed it; a button pressed by other means is left alone.
    if (buttons && isGasPressedByBoost)
        buttons->SetPressed(dw::DrivingButtonKind::Gas, false);
    isGasPressedByBoost = false;
}

void VehicleBehaviour::Start() {
    // Has to come before the first Update, which needs the controller set here.
    InitializeDamageable();
    if (View::GamePlayView* view = CurrentGamePlayView())
        view->SetSpeedHudText(0.0f, true);
    currentCurshedPartsCount = 0;
    navigationArrow_->Start();
}

void VehicleBehaviour::Update() {
    dw::CarController* controller = carController.Get();
    if (!controller)
        return;
    if (dw::Input::GetKeyDown(dw::KeyCode::X))
        controller->Repair();
    if (View::GamePlayView* view = CurrentGamePlayView()) {
        // A car at rest reads about 0.7 km/h (the step's gravity before the wheels hold it): the
        // read-out shows such creeping speeds as standing still.
        const float speed = controller->speed();
        // The comparison is strict: with the threshold at 2, a speed of 0.7 or 1.9 shows 0, while
        // exactly 2.0 shows as 2.0.
        view->SetSpeedHudText(speed < kStandingSpeedKmh ? 0.0f : speed);
        view->NOS_Icon_Filler_Update(controller->boostAmount());
        view->NOS_Radial_Filler_Update(controller->currentBoostRegenerationTime(),
                                       controller->maxBoostRegenerationTime());
    }
    GasFromBoost(*controller);
}

// Runs each frame and uses isGasPressedByBoost to remember who pressed the gas. Without that flag,
// a driver using the gas alone would have it released on the next frame.
void VehicleBehaviour::GasFromBoost(dw::CarController& controller) {
    dw::MobileDrivingButtons* buttons = mobileButtons.Get();
    if (!buttons)
        return;
    if (buttons->IsPressed(dw::DrivingButtonKind::Boost) && controller.boostEnabled()) {
        // While boost is held, it decides the gas button anew each frame. An amount of 40 presses
        // it, and once the amount has drained to 15 or below it is let go, even though the boost
        // button is still down.
        isGasPressedByBoost = controller.boostAmount() > 15.0f;
        buttons->SetPressed(dw::DrivingButtonKind::Gas, isGasPressedByBoost);
    } else if (isGasPressedByBoost) {
        // Reached when the boost button is released or boost becomes disabled. Clearing the flag
        // makes this a single release, after which the gas button is no longer touched from here.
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
    // The finish counts on leaving its trigger, not on entering it, so the run goes on while the
    // vehicle is still inside the zone.
    if (interactable->InteractableType() == Levels::Core::InteractableType::FinishLine)
        OnReachedFinishLine();
    if (interactable->InteractableType() == Levels::Core::InteractableType::Hurdles)
        OnHurdlesTriggerExit(interactable);
}

void VehicleBehaviour::OnDestroy() {
    // The listener is dropped first, so a closing interstitial does not call back into a vehicle
    // that is being torn down.
    runOutcome_->StopListeningToInterstitial();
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
    // After a failure, collisions stop refreshing the figures. With no game manager the check is
    // passed over and the hit can still count.
    Dentwork::Manager::GameManager* game = gameManager.Get();
    if (game && game->IsLevelFailed())
        return false;
    const dw::DamageModule* module = controller.damageModule();
    // A hit counts only when its layer is in the damage module's filter; without a module, none
    // does.
    return module && module->damageFilter.Contains(collision.layer());
}

// Freezes the body, sets it upright above the trigger, then either releases it or restarts the
// level, depending on the number of falls. Outside Challenge levels it does nothing, and the fall
// is not counted.
void VehicleBehaviour::OnFreeFallTriggerCallBack(glm::vec3 freeFallPosition) {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    Levels::Core::TrailModeLevel* level = levels ? levels->GetSelectedTrailModeLevel() : nullptr;
    if (!level || level->trailsMode != Levels::Core::TrailsMode::Challenge)
        return;
    dw::CarController* controller = carController.Get();
    dw::Rigidbody* body = controller ? controller->rigid() : nullptr;
    // Made kinematic before the move, so that gravity and leftover speed do not carry the vehicle
    // off while it hangs at its new place.
    if (body)
        body->SetIsKinematic(true);
    dw::Transform* self = transform();
    self->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Takes x and height from the trigger but z from the vehicle itself. With the default offsets
    // of 5 and 3, a trigger at (2, 10, 50) and a vehicle at z 120 give (2, 25, 117).
    self->SetPosition({freeFallPosition.x, freeFallPosition.y + 3.0f * deltaAltitudeDropOffset,
                       self->position().z - deltaPositionOffset});
    ++currentFreeFallCount;
    // The count has already been raised, so a limit of 3 allows three falls and the fourth
    // restarts. Using levels without a check is fine here, as a level was found through it above.
    if (currentFreeFallCount > levels->MaxChallengeLevelFreeFall()) {
        // This branch does not release the body, so the vehicle stays hanging until the restart.
        runOutcome_->After(0.5f, [this] {
            if (View::PausePanelView* pause = viewManager ? viewManager->pausePanelView() : nullptr)
                pause->OnRestartButtonClick();
        });
    } else {
        runOutcome_->After(1.0f, [this] {
            // An ended run keeps its vehicle frozen.
            dw::CarController* car = carController.Get();
            if (car && !IsRunEnded())
                car->rigid()->SetIsKinematic(false);
        });
    }
}

// The two lookups are independent, so a zone may carry cannons, pressers, both or neither.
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
    stuckMonitor_->Step(dw::Time::deltaTime());
}

void VehicleBehaviour::NavigatePointer() {
    navigationArrow_->Turn();
}

void VehicleBehaviour::OpenResultPanel(RunResult result) {
    if (result == RunResult::Complete)
        OpenCompletePanel();
    else
        OpenFailPanel();
}

// Counterpart of OpenResultPanel for a result that waited behind an interstitial: the same panel
// opens, but listening is stopped first. Any result other than Complete is handled as a failure.
void VehicleBehaviour::OnResultInterstitialClosed(RunResult result) {
    if (result == RunResult::Complete)
        OnCompletionInterstialAdClose();
    else
        OnFailedInterstialAdClose();
}

void VehicleBehaviour::OpenCompletePanel() {
    if (View::CompletePanelView* panel = viewManager ? viewManager->completePanelView() : nullptr)
        panel->SetViewActive(numberOfCrushedParts, maxLevelReward, true);
}

void VehicleBehaviour::OpenFailPanel() {
    if (View::FailPanelView* panel = viewManager ? viewManager->failPanelView() : nullptr)
        panel->SetViewActive(currentCurshedPartsCount, 0, true);
}

// End comes first, so a second exit from the finish trigger, or one after a failure, changes
// nothing. The bonus and crushed count are then frozen before Show, because the complete panel
// reads those copies and may open only after an interstitial, when the live count could have moved
// on.
void VehicleBehaviour::OnReachedFinishLine() {
    if (!runOutcome_->End(carController.Get()))
        return;
    maxLevelReward = levelManager ? levelManager->GetSelectedLevelBonus() : 0;
    numberOfCrushedParts = currentCurshedPartsCount;
    if (Dentwork::Manager::AudioManager* audio = audioManager.Get())
        audio->PlayLevelCompleteSound();
    runOutcome_->Show(RunResult::Complete);
}

void VehicleBehaviour::OnCompletionInterstialAdClose() {
    runOutcome_->StopListeningToInterstitial();
    OpenCompletePanel();
}

// Called again by each refresh that finds the frame crushed; End lets the failure through once and
// keeps it from replacing a success already reached.
void VehicleBehaviour::OnVehicleChassisDeattached() {
    if (!runOutcome_->End(carController.Get()))
        return;
    runOutcome_->Show(RunResult::Fail);
}

void VehicleBehaviour::OnFailedInterstialAdClose() {
    runOutcome_->StopListeningToInterstitial();
    OpenFailPanel();
}

}  // namespace Velmora::Dentwork::Vehicles::Core
