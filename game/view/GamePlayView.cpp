/*
 * Drives the on-screen display of a run: speed, nitro gauges, damage picture, damage figures and
 * cash. Other code pushes values in through the setters, and missing widgets are skipped.
 * SetViewActive starts each showing with fresh cash counters and the figures panel closed, while
 * InitDamageLayoutElements must run before damage updates can change a part's picture. Each frame
 * the view also handles the Escape key and hides the run's widgets while a result panel is open.
 * Cash symbols are spawned on the canvas and add to currentCrashCash only when they land.
 */
#include "game/view/GamePlayView.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/manager/GameManager.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/HudView.h"
#include "game/view/PausePanelView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kDamagedBelow = 15.0f;      // strength in percent under which a part looks damaged
constexpr float kCashFlightSeconds = 1.0f;  // a cash symbol's flight into the cash box
constexpr int32_t kCashPerFlight = 50;      // what one landed symbol counts
constexpr float kCountUpSeconds = 0.5f;     // the cash count-up, as the top bar's
constexpr float kCountUpDelaySeconds = 0.5f;

// A value shown as a whole number, halves away from zero ("0").
std::string Whole(float value) {
    // Rounds to the nearest whole number instead of cutting off, so 79.6 is shown as "80" and 2.5
    // as "3".
    return std::to_string(std::lround(value));
}

void SetText(const dw::Ref<dw::Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

void SetFill(const dw::Ref<dw::UiImage>& image, float amount) {
    if (image)
        image->SetFillAmount(amount);
}

}  // namespace

void GamePlayView::Awake() {
    viewManager = ViewManager::Instance();
    // The view's template cannot name the canvas it is placed under: it takes that one's root.
    if (!mainCanvas) {
        // A canvas set in content wins; otherwise the search goes up from this object, and the
        // root is taken so that cash symbols are not placed under a nested canvas.
        if (dw::Canvas* canvas = gameObject()->GetComponentInParent<dw::Canvas>())
            mainCanvas = canvas->rootCanvas();
    }
    for (const VehicleDamageLayoutUIElement* wheel :
         {&vehicleDamageLayoutUI.Wheel_FL, &vehicleDamageLayoutUI.Wheel_FR, &vehicleDamageLayoutUI.Wheel_RL,
          &vehicleDamageLayoutUI.Wheel_RR}) {
        // Wheel pictures are switched on or off as a group here, by one setting; whether a single
        // wheel can show damage is decided later in InitDamageLayoutElements.
        if (wheel->image)
            wheel->image->gameObject()->SetActive(IsWheelsDamageLayout);
    }
}

// Escape works as a toggle. An open pause panel is checked first, so it can be closed whatever
// state the run is in; opening it requires a run in progress, which keeps the key without effect
// elsewhere.
void GamePlayView::Update() {
    if (!dw::Input::GetKeyDown(dw::KeyCode::Escape))
        return;
    ViewManager* views = viewManager ? viewManager.Get() : ViewManager::Instance();
    PausePanelView* pause = views ? views->pausePanelView() : nullptr;
    Manager::GameManager* game = Manager::GameManager::Instance();
    if (pause && pause->gameObject()->activeSelf())
        pause->OnResumeButtonClick();
    else if (game && game->IsRunInProgress())
        OnPauseClick();
}

// Polls the two result panels instead of being told by them, so any route that opens or closes one
// is noticed. Calling this every frame is cheap because CoverRunHud returns at once when the state
// has not changed.
void GamePlayView::LateUpdate() {
    ViewManager* views = viewManager ? viewManager.Get() : ViewManager::Instance();
    auto shown = [](dw::Behaviour* panel) { return panel && panel->gameObject()->activeSelf(); };
    CoverRunHud(views && (shown(views->completePanelView()) || shown(views->failPanelView())));
}

// Acts only on a change of state. Running the covering pass twice would clear the list and find
// nothing active to record, and the widgets could then not be brought back.
void GamePlayView::CoverRunHud(bool covered) {
    if (covered == isRunHudCovered)
        return;
    isRunHudCovered = covered;
    if (covered) {
        coveredHudObjects.clear();
        for (const dw::Ref<dw::GameObject>& ref : runHudObjects) {
            // Only widgets that are visible now are hidden and remembered. One that was already
            // off, such as a closed panel, therefore stays off when the cover is lifted.
            if (dw::GameObject* go = ref.Get(); go && go->activeSelf()) {
                go->SetActive(false);
                coveredHudObjects.emplace_back(go);
            }
        }
        return;
    }
    for (const dw::Ref<dw::GameObject>& ref : coveredHudObjects) {
        // A remembered widget may have been destroyed in the meantime, so each reference is
        // checked again.
        if (dw::GameObject* go = ref.Get())
            go->SetActive(true);
    }
    coveredHudObjects.clear();
}

void GamePlayView::OnPauseClick() {
    ViewManager* views = viewManager ? viewManager.Get() : ViewManager::Instance();
    if (HudView* hud = views ? views->hudView() : nullptr)
        hud->OnPauseClick();
}

void GamePlayView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    // Lifts the cover on showing and on hiding alike, so the next run does not begin with widgets
    // still switched off from the last result panel.
    CoverRunHud(false);
    if (isActive) {
        if (viewManager && viewManager->hudView())
            viewManager->hudView()->SetViewActive(false);
        currentCrashCash = 0;
        lastCashCount = 0;
        if (Manager::GameManager* game = Manager::GameManager::Instance())
            SetText(CashHudText, Whole(static_cast<float>(game->PlayerCash())));
    }
    // Has to follow the uncovering, which could switch the figures panel back on if it is among
    // the run's widgets.
    SetDamageStatPanel(false);
}

void GamePlayView::SetSpeedHudText(float speedText) {
    SetText(SpeedText, Whole(speedText));
}

void GamePlayView::SetSpeedHudText(float speedText, bool isActive) {
    SetSpeedHudText(speedText, "KM/H", isActive);
}

// The widget is switched before its texts are written. When hiding, the method stops there, and
// speed and unit keep their last values unseen.
void GamePlayView::SetSpeedHudText(float speedText, const std::string& speedUnit, bool isActive) {
    if (SpeedHudObj)
        SpeedHudObj->SetActive(isActive);
    if (!isActive)
        return;
    SetSpeedHudText(speedText);
    SetSpeedHudUnitText(speedUnit);
}

void GamePlayView::SetSpeedHudUnitText(const std::string& speedUnit) {
    SetText(SpeedUnitText, speedUnit);
}

void GamePlayView::NOS_Icon_Filler_Update(float value) {
    // Takes a percentage, while the fill amount runs from 0 to 1: a value of 65 fills 0.65 of the
    // icon.
    SetFill(NOS_Icon_Filler, value / 100.0f);
}

void GamePlayView::NOS_Radial_Filler_Update(float currentValue, float maxValue) {
    // A timer without a length has nothing to show; dividing by it would fill the ring with NaN.
    SetFill(NOS_Radial_Filler, maxValue > 0.0f ? currentValue / maxValue : 0.0f);
}

// The flags say which parts the current car has. They are fifteen bools in a row, so a swapped
// pair compiles without complaint and shows the wrong part; the order must match the parameter
// list exactly.
void GamePlayView::InitDamageLayoutElements(bool isHood, bool isTrunk, bool isSunRoofHead, bool isFender_FL,
                                            bool isFender_FR, bool isFender_RL, bool isFender_RR,
                                            bool isDoor_FL, bool isDoor_FR, bool isDoor_RL, bool isDoor_RR,
                                            bool isWheel_FL, bool isWheel_FR, bool isWheel_RL,
                                            bool isWheel_RR) {
    VehicleDamageLayoutUI& ui = vehicleDamageLayoutUI;
    const VehicleDamageLayout& look = vehicleDamageLayout;
    const auto init = [](VehicleDamageLayoutUIElement& slot, const VehicleLayoutElement& sprites,
                         bool exists) {
        // Remembered for the later updates: a part the car lacks keeps its disabled sprite,
        // because UpdateDamageLayoutImage skips it.
        slot.isDamagable = exists;
        if (slot.image)
            slot.image->SetSprite(exists ? sprites.normalSprite.Get() : sprites.disabledSprite.Get());
    };
    init(ui.Hood, look.Hood, isHood);
    init(ui.Trunk, look.Trunk, isTrunk);
    init(ui.SunRoofHead, look.SunRoofHead, isSunRoofHead);
    init(ui.Fender_FL, look.Fender_FL, isFender_FL);
    init(ui.Fender_FR, look.Fender_FR, isFender_FR);
    init(ui.Fender_RL, look.Fender_RL, isFender_RL);
    init(ui.Fender_RR, look.Fender_RR, isFender_RR);
    init(ui.Door_FL, look.Door_FL, isDoor_FL);
    init(ui.Door_FR, look.Door_FR, isDoor_FR);
    init(ui.Door_RL, look.Door_RL, isDoor_RL);
    init(ui.Door_RR, look.Door_RR, isDoor_RR);
    init(ui.Wheel_FL, look.Wheel_FL, isWheel_FL);
    init(ui.Wheel_FR, look.Wheel_FR, isWheel_FR);
    init(ui.Wheel_RL, look.Wheel_RL, isWheel_RL);
    init(ui.Wheel_RR, look.Wheel_RR, isWheel_RR);
}

// The figures for overall, front bumper and rear bumper are accepted but have no picture here, so
// they stay unnamed. Nothing changes while the damage layout is switched off.
void GamePlayView::UpdateDamageLayoutStats(float /*overallDamage*/, float hoodDamage, float trunkDamage,
                                           float chassisFrameDamage, float /*frontBumperDamage*/,
                                           float /*rearBumperDamage*/, float fenderFLDamage,
                                           float fenderFRDamage, float fenderRLDamage, float fenderRRDamage,
                                           float doorFLDamage, float doorFRDamage, float doorRLDamage,
                                           float doorRRDamage, float wheelFLDamage, float wheelFRDamage,
                                           float wheelRLDamage, float wheelRRDamage) {
    if (!isDamageLayoutStatPanel)
        return;
    const VehicleDamageLayoutUI& ui = vehicleDamageLayoutUI;
    const VehicleDamageLayout& look = vehicleDamageLayout;
    UpdateDamageLayoutImage(ui.Hood, look.Hood, hoodDamage);
    UpdateDamageLayoutImage(ui.Trunk, look.Trunk, trunkDamage);
    // The roof picture has no figure of its own and follows the chassis frame.
    UpdateDamageLayoutImage(ui.SunRoofHead, look.SunRoofHead, chassisFrameDamage);
    UpdateDamageLayoutImage(ui.Fender_FL, look.Fender_FL, fenderFLDamage);
    UpdateDamageLayoutImage(ui.Fender_FR, look.Fender_FR, fenderFRDamage);
    UpdateDamageLayoutImage(ui.Fender_RL, look.Fender_RL, fenderRLDamage);
    UpdateDamageLayoutImage(ui.Fender_RR, look.Fender_RR, fenderRRDamage);
    UpdateDamageLayoutImage(ui.Door_FL, look.Door_FL, doorFLDamage);
    UpdateDamageLayoutImage(ui.Door_FR, look.Door_FR, doorFRDamage);
    UpdateDamageLayoutImage(ui.Door_RL, look.Door_RL, doorRLDamage);
    UpdateDamageLayoutImage(ui.Door_RR, look.Door_RR, doorRRDamage);
    UpdateDamageLayoutImage(ui.Wheel_FL, look.Wheel_FL, wheelFLDamage);
    UpdateDamageLayoutImage(ui.Wheel_FR, look.Wheel_FR, wheelFRDamage);
    UpdateDamageLayoutImage(ui.Wheel_RL, look.Wheel_RL, wheelRLDamage);
    UpdateDamageLayoutImage(ui.Wheel_RR, look.Wheel_RR, wheelRRDamage);
}

void GamePlayView::UpdateDamageLayoutImage(const VehicleDamageLayoutUIElement& carDamageLayoutUIElement,
                                           const VehicleLayoutElement& carLayoutElement, float damage) {
    if (!carDamageLayoutUIElement.isDamagable || !carDamageLayoutUIElement.image)
        return;
    // Despite its name, damage counts down like a strength: 14.9 shows the damaged sprite, 15 and
    // above the normal one. The sprite is chosen afresh on each call, so a part whose value rises
    // again looks whole again.
    carDamageLayoutUIElement.image->SetSprite(damage < kDamagedBelow ? carLayoutElement.damagedSprite.Get()
                                                                     : carLayoutElement.normalSprite.Get());
}

// Spawns one cash symbol where a world point appears on screen and sends it to the cash box.
// Template, canvas and box are checked before anything is created, so a missing one costs only a
// warning and leaves no half-made symbol behind.
void GamePlayView::PopCanvasCash(glm::vec3 worldPosition) {
    if (!popWorldCanvasCashTemplate || !mainCanvas || !CashHudContainerObj) {
        dw::Debug::LogWarning(
            "#Tegrin GamePlayView::PopCanvasCash: no cash symbol template, canvas or cash box set; no cash "
            "pop");
        return;
    }
    dw::Camera* camera = nullptr;
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        camera = game->GetFollowCamera();
    // Without the chase camera the drawing camera is the best stand-in: during a run it is the same.
    if (!camera)
        camera = dw::Camera::main();
    if (!camera) {
        dw::Debug::LogWarning(
            "#Tegrin GamePlayView::PopCanvasCash: no camera to place the cash symbol; no cash pop");
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);

    PopWorldCanvasCash* copy = dw::Instantiate(popWorldCanvasCashTemplate.Get(), mainCanvas->transform());
    if (!copy)
        return;
    // The depth from the projection is dropped, so the symbol starts at z = 0. The quaternion is
    // the identity, as glm takes w first.
    copy->transform()->SetPositionAndRotation(glm::vec3(screen.x, screen.y, 0.0f), glm::quat(1, 0, 0, 0));
    const dw::Ref<PopWorldCanvasCash> symbol(copy);
    const dw::Ref<GamePlayView> self(this);
    // The cash box's position is read once, at launch; a box that moves during the flight is not
    // followed.
    dw::Tween::Move(*copy->transform(), CashHudContainerObj->transform()->position(), kCashFlightSeconds)
        .SetEase(dw::Ease::OutSine)
        .OnComplete([symbol, self] {
            // Symbol and view are checked separately, because either can be gone after a second:
            // the symbol is still removed if the view no longer exists. Three landings add 3 * 50
            // = 150.
            if (symbol)
                symbol->DestroyCanvasObject();
            if (self)
                self->currentCrashCash += kCashPerFlight;
        });
}

void GamePlayView::SetDamageStatPanel(bool isActive) {
    // The flag also gates UpdateDamageStat, which then builds no strings while the panel is
    // closed.
    isDamageStatPanel = isActive;
    if (DamageStatPanelObj)
        DamageStatPanelObj->SetActive(isActive);
}

// Writes the raw figures as labelled whole numbers, so 87.4 for the hood reads "Hood : 87". Texts
// missed while the panel was closed are not made up for on opening; they change with the next
// call.
void GamePlayView::UpdateDamageStat(float overallDamage, float chassisFrameDamage, float frontBumperDamage,
                                    float rearBumperDamage, float hoodDamage, float trunkDamage,
                                    float wheelFLDamage, float wheelFRDamage, float wheelRLDamage,
                                    float wheelRRDamage) {
    if (!isDamageStatPanel)
        return;
    SetText(OverallDamageText, "Overall : " + Whole(overallDamage));
    SetText(ChassisFrameDamageText, "Chassis Frame : " + Whole(chassisFrameDamage));
    SetText(FrontBumperDamageText, "Front Bumper : " + Whole(frontBumperDamage));
    SetText(RearBumperDamageText, "Rear Bumper : " + Whole(rearBumperDamage));
    SetText(HoodDamageText, "Hood : " + Whole(hoodDamage));
    SetText(TrunkDamageText, "Trunk : " + Whole(trunkDamage));
    SetText(Wheel_FL_DamageText, "Wheel FL : " + Whole(wheelFLDamage));
    SetText(Wheel_FR_DamageText, "Wheel FR : " + Whole(wheelFRDamage));
    SetText(Wheel_RL_DamageText, "Wheel RL : " + Whole(wheelRLDamage));
    SetText(Wheel_RR_DamageText, "Wheel RR : " + Whole(wheelRRDamage));
}

// Counts the cash text up to updatedAmount, half a second after the call and for half a second, so
// the final number stands after about 1 s. Both ends are taken at the call; a later change of
// lastCashCount does not affect a count already started.
void GamePlayView::UpdateHudCashText(int updatedAmount) {
    const dw::Ref<GamePlayView> self(this);
    dw::Tween::Value(static_cast<float>(lastCashCount), static_cast<float>(updatedAmount), kCountUpSeconds,
                     [self](float value) {
                         // The tween can outlive the view, so each step checks the reference
                         // before it touches the text.
                         if (self)
                             SetText(self->CashHudText, Whole(value));
                     })
        .SetDelay(kCountUpDelaySeconds)
        .SetTarget(this)
        .OnComplete([self] {
            if (self)
                self->lastCashCount = self->currentCrashCash;
        });
}

// Sends a fixed text, which the banner shows in capitals. If a prompt is still running, this one
// is dropped, not queued.
void GamePlayView::PopPrompt() {
    if (completedTaskPrompt)
        completedTaskPrompt->PromptTask("HEloo Do this quickly");
}

}  // namespace Velmora::Dentwork::View
