#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/generic/ManagerHandle.h"
#include "game/vehicles/DetachablePart.h"
#include "game/vehicles/RunResultPanels.h"
#include "game/vehicles/VehicleComponent.h"

namespace dw {
class CarController;
class Collider;
class Collision;
class MobileDrivingButtons;
}  // namespace dw

namespace Velmora::Dentwork::Manager {
class AdManager;
class AudioManager;
class GameManager;
}  // namespace Velmora::Dentwork::Manager

namespace Velmora::Dentwork::Levels::Manager {
class LevelManager;
}  // namespace Velmora::Dentwork::Levels::Manager

namespace Velmora::Dentwork::Levels::Core {
class InteractableComponent;
}  // namespace Velmora::Dentwork::Levels::Core

namespace Velmora::Dentwork::View {
class GamePlayView;
class ViewManager;
}  // namespace Velmora::Dentwork::View

namespace Velmora::Dentwork::Vehicles::Core {

class NavigationArrow;
class PartDamageLedger;
class RunOutcome;
class StuckMonitor;

/// The component on the player vehicle's root: turns the vehicle's physical damage into the
/// game's figures (one per part, an overall one, the crushed-part count), refreshes them on each
/// qualifying collision, watches the run (speed and boost read-outs, track triggers, stuck reset,
/// direction arrow) and ends it in success at the finish line or in failure with the chassis frame.
/// The work is done by four parts over its fields: the damage ledger, the run outcome, the stuck
/// monitor and the arrow.
class VehicleBehaviour : public dw::Behaviour, private RunResultPanels {
public:
    /// One body-part slot: the panel that represents it on this vehicle and its two flags.
    struct DamagablePart {
        /// The panel of this slot on the current vehicle.
        dw::Ref<DetachablePart> detachablePart;
        /// The vehicle has a part of this kind.
        bool isDamagablePartExist = false;
        /// The part has been counted as crushed; never returns to false during the vehicle's life.
        bool isCompleltyDamaged = false;

        template <class V>
        void Reflect(V& v) {
            v("detachablePart", detachablePart);
            v("isDamagablePartExist", isDamagablePartExist);
            v("isCompleltyDamaged", isCompleltyDamaged);
        }
    };

    /// The thirteen body-part slots, in slot order (kinds 1 to 11, then 16 and 17).
    struct VehicleDamagableParts {
        DamagablePart hoodComponent;
        DamagablePart trunkComponent;
        DamagablePart chassisFrameComponent;
        DamagablePart fender_FL_Component;
        DamagablePart fender_FR_Component;
        DamagablePart fender_RL_Component;
        DamagablePart fender_RR_Component;
        DamagablePart door_FL_Component;
        DamagablePart door_FR_Component;
        DamagablePart door_RL_Component;
        DamagablePart door_RR_Component;
        DamagablePart frontBumperComponent;
        DamagablePart rearBumperComponent;

        template <class V>
        void Reflect(V& v) {
            v("hoodComponent", hoodComponent);
            v("trunkComponent", trunkComponent);
            v("chassisFrameComponent", chassisFrameComponent);
            v("fender_FL_Component", fender_FL_Component);
            v("fender_FR_Component", fender_FR_Component);
            v("fender_RL_Component", fender_RL_Component);
            v("fender_RR_Component", fender_RR_Component);
            v("door_FL_Component", door_FL_Component);
            v("door_FR_Component", door_FR_Component);
            v("door_RL_Component", door_RL_Component);
            v("door_RR_Component", door_RR_Component);
            v("frontBumperComponent", frontBumperComponent);
            v("rearBumperComponent", rearBumperComponent);
        }
    };

    VehicleBehaviour();
    ~VehicleBehaviour() override;

    /// True once the run has ended in success or failure.
    bool IsRunEnded() const;
    /// Turns the driver's control of the vehicle on or off (pause and resume).
    void SetVehicleControllable(bool isControllable);
    /// Builds the damage bookkeeping: damage module, part components, slots, wheels, damage layout.
    void InitializeDamageable();
    /// The current strength of the slot's panel, percent.
    float GetPartStrength(const DamagablePart& slot) const;
    /// 100 while the wheel's object is active (attached), else 0.
    float GetWheelDamage(const VehicleComponent* wheel) const;
    /// The sum of the seventeen part figures divided by overallTotalDamage (1 for an intact vehicle).
    float GetOverallDamage() const;
    /// Counts the slot as crushed, once, when its panel's strength has reached 0 (with a cash pop).
    void CrushedPartsCounter(DamagablePart& slot);
    /// Destroys the objects of every part component, including panels that came off the vehicle.
    void DestroyDeAttachedVehicleComponenets();
    /// The damage refresh the collision handler runs once its guards pass: part figures from the
    /// panels, newly crushed parts, failure by the chassis frame, wheels, overall figure, schematic.
    void RefreshDamage();
    /// The slot of a body-part kind, or null for the wheels and None.
    DamagablePart* SlotOf(DamageablePartType type);
    /// The overall figure of the last refresh, percent.
    float OverallDamage() const { return overallDamage; }
    /// The figure of a part kind as of the last refresh, percent (100 for None).
    float PartDamage(DamageablePartType type) const;
    /// Body parts crushed so far in this run.
    int CurrentCurshedPartsCount() const { return currentCurshedPartsCount; }
    /// The scale of contact dents requested with an impulse.
    float GetShockImpulseFactor() const { return shockImpulseFactor; }

    /// At creation: caches the managers and the on-screen driving buttons.
    void Awake() override;
    /// Subscribes to the kit's player-collision event.
    void OnEnable() override;
    /// First frame: damage bookkeeping, speed read-out, arrow and its target.
    void Start() override;
    /// Every frame: repair key, speed and boost read-outs, gas held while boosting.
    void Update() override;
    /// Every physics step: stuck check and arrow.
    void FixedUpdate() override;
    /// Free-fall catch and hurdle activation.
    void OnTriggerEnter(dw::Collider& other) override;
    /// Finish line and hurdle deactivation.
    void OnTriggerExit(dw::Collider& other) override;
    /// Unsubscribes from the kit's player-collision event.
    void OnDisable() override;
    /// Removes the part objects together with the vehicle.
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v("shockImpulseFactor", shockImpulseFactor);
        v("vehicleDamagableParts", vehicleDamagableParts);
        v("NavigationPointerHolder", NavigationPointerHolder);
        v("isNavigationPointer", isNavigationPointer);
        v("isAutoRespawn", isAutoRespawn);
        v("maxResetSpawnTime", maxResetSpawnTime);
    }

private:
    friend class NavigationArrow;
    friend class PartDamageLedger;
    friend class StuckMonitor;

    /// Speeds below this read 0 km/h on the gameplay view (contact jitter of a car at rest).
    static constexpr float kStandingSpeedKmh = 2.0f;

    /// Handler of the kit's player-collision event: filters the collision, then refreshes the figures.
    void OnVehicleCollision(dw::CarController& controller, const dw::Collision& collision);
    /// True when a collision of `controller` counts for this vehicle's figures.
    bool CountsCollision(dw::CarController& controller, const dw::Collision& collision);
    /// Presses the gas from a held boost while there is boost above 15; lets go of the gas the boost
    /// pressed once the boost is let go.
    void GasFromBoost(dw::CarController& controller);
    /// A free-fall trigger of a Challenge level: puts the vehicle back, or restarts after too many falls.
    void OnFreeFallTriggerCallBack(glm::vec3 freeFallPosition);
    /// Starts the cannons and the pressers of a hurdle zone.
    void OnHurdlesTriggerEnter(Levels::Core::InteractableComponent* interactable);
    /// Stops the cannons of a hurdle zone.
    void OnHurdlesTriggerExit(Levels::Core::InteractableComponent* interactable);
    /// Puts a vehicle that has been stuck for too long back on its wheels.
    void CheckIfStuck();
    /// Turns the arrow toward navigatePointerTarget.
    void NavigatePointer();
    /// The refresh has read the chassis frame's slot: the level's failed flag follows it, and a
    /// crushed frame starts the failure.
    void OnChassisFrameRefreshed(const DamagablePart& chassisFrame);
    /// Ends the run in success.
    void OnReachedFinishLine();
    /// Ends the run in failure (the chassis frame is crushed).
    void OnVehicleChassisDeattached();
    /// After the interstitial of a success: opens the complete panel.
    void OnCompletionInterstialAdClose();
    /// After the interstitial of a failure: opens the fail panel.
    void OnFailedInterstialAdClose();
    /// The complete panel with the frozen crushed count and level bonus.
    void OpenCompletePanel();
    /// The fail panel with the current crushed count and no bonus.
    void OpenFailPanel();
    /// The run outcome opens the panel of `result`.
    void OpenResultPanel(RunResult result) override;
    /// The interstitial before the panel of `result` has closed.
    void OnResultInterstitialClosed(RunResult result) override;
    /// The gameplay view through the view registry, or null.
    View::GamePlayView* CurrentGamePlayView() const;

    /// Scale of contact dents requested with an impulse.
    float shockImpulseFactor = 1.0f;
    /// The thirteen body-part slots.
    VehicleDamagableParts vehicleDamagableParts;
    /// The object of the direction arrow.
    dw::Ref<dw::Transform> NavigationPointerHolder;
    /// The arrow is shown and turned.
    bool isNavigationPointer = false;
    /// The point the arrow aims at, set at the first frame.
    dw::Ref<dw::Transform> navigatePointerTarget;
    /// The stuck check is active.
    bool isAutoRespawn = false;
    /// Stuck time before the vehicle is put back, seconds.
    float maxResetSpawnTime = 5.0f;
    /// Offset along the track used when the vehicle is put back, metres.
    float deltaPositionOffset = 3.0f;
    /// Height offset used when the vehicle is put back, metres.
    float deltaAltitudeDropOffset = 5.0f;
    /// Accumulated stuck time, seconds.
    float currentResetTimer = 0.0f;
    /// The kit's controller on the vehicle's root, set at initialisation.
    dw::Ref<dw::CarController> carController;
    /// The overall figure, percent.
    float overallDamage = 100.0f;
    /// The part figures: remaining strength in percent, 100 intact, 0 destroyed.
    float hoodDamage = 100.0f;
    float trunkDamage = 100.0f;
    float chassisFrameDamage = 100.0f;
    float fenderFLDamage = 100.0f;
    float fenderFRDamage = 100.0f;
    float fenderRLDamage = 100.0f;
    float fenderRRDamage = 100.0f;
    float doorFLDamage = 100.0f;
    float doorFRDamage = 100.0f;
    float doorRLDamage = 100.0f;
    float doorRRDamage = 100.0f;
    float wheelFLDamage = 100.0f;
    float wheelFRDamage = 100.0f;
    float wheelRLDamage = 100.0f;
    float wheelRRDamage = 100.0f;
    float frontBumperDamage = 100.0f;
    float rearBumperDamage = 100.0f;
    /// The divisor of the overall figure; 100 times the number of part components after initialisation.
    float overallTotalDamage = 100.0f;
    /// The part components on the controller's four wheel collider objects, set at initialisation.
    dw::Ref<VehicleComponent> wheel_FL_Component;
    dw::Ref<VehicleComponent> wheel_FR_Component;
    dw::Ref<VehicleComponent> wheel_RL_Component;
    dw::Ref<VehicleComponent> wheel_RR_Component;
    /// The managers, cached at creation (looked up again if one is replaced).
    Generic::ManagerHandle<View::ViewManager> viewManager;
    Generic::ManagerHandle<Dentwork::Manager::GameManager> gameManager;
    Generic::ManagerHandle<Levels::Manager::LevelManager> levelManager;
    Generic::ManagerHandle<Dentwork::Manager::AudioManager> audioManager;
    Generic::ManagerHandle<Dentwork::Manager::AdManager> adManager;
    /// The kit's on-screen driving buttons, cached at creation.
    Generic::ManagerHandle<dw::MobileDrivingButtons> mobileButtons;
    /// Every part component of the vehicle, in tree order, set at initialisation.
    std::vector<dw::Ref<VehicleComponent>> vehicleComponents;
    /// Body parts crushed so far in this run.
    int32_t currentCurshedPartsCount = 0;
    /// Free falls so far in this run.
    int32_t currentFreeFallCount = 0;
    /// The subscription to the kit's player-collision event while enabled.
    dw::SubscriptionId collisionSubscription = 0;
    /// The subscription to the kit's event after a player collision's damage, while enabled.
    dw::SubscriptionId damagedSubscription = 0;
    /// The gas button is pressed by the held boost (released with the boost).
    bool isGasPressedByBoost = false;
    /// The level bonus, frozen at the finish line.
    int32_t maxLevelReward = 0;
    /// The crushed count, frozen at the finish line.
    int32_t numberOfCrushedParts = 0;

    /// The parts doing the work over the fields above.
    std::unique_ptr<PartDamageLedger> ledger_;
    std::unique_ptr<RunOutcome> runOutcome_;
    std::unique_ptr<StuckMonitor> stuckMonitor_;
    std::unique_ptr<NavigationArrow> navigationArrow_;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
