/*
 * Drives the top bar from state held elsewhere: whether a run is going on is asked of the game
 * manager each time, and which menu is open is asked of the views in the registry. Start fetches
 * both handles, and the methods that use them treat a missing manager or view as nothing to do.
 * Update refreshes the run buttons and turns Escape into a press of the back button. The only
 * state kept here is lastCashCount, which links one cash count-up to the next.
 */
#include "game/view/HudView.h"

#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/PanelSupport.h"
#include "game/view/PausePanelView.h"
#include "game/view/SettingPanelView.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

// The sign is added apart from the digits because a minus would use up one of the two places of
// "%02ld": -5 gives "-05", not "-5". The sign is taken after rounding, so -0.4 gives "00".
std::string HudView::FormatCash(float amount) {
    const long whole = std::lround(amount);
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", std::labs(whole));
    return (whole < 0 ? "-" : "") + std::string(text);
}

void HudView::Start() {
    gameManager = Manager::GameManager::Instance();
    viewManager = ViewManager::Instance();
    if (Manager::GameManager* game = gameManager.Get())
        lastCashCount = game->PlayerCash();
}

void HudView::Update() {
    ShowRunButtons();
    // The phone's back key (Escape on a keyboard) is the bar's back button.
    if (dw::Input::GetKeyDown(dw::KeyCode::Escape) && BackButtonWouldTakeATap())
        BackButton->Press();
}

// The first check rejects a missing or disabled button; the raycast then rejects one that is
// covered.
bool HudView::BackButtonWouldTakeATap() const {
    dw::Button* button = BackButton.Get();
    if (!button || !button->IsInteractable())
        return false;
    // Only where a finger on the button would reach it: a popup or a panel over the bar (the
    // settings, an alert, an advertisement) takes the key as it would take the tap.
    auto* rect = dynamic_cast<dw::RectTransform*>(button->transform());
    dw::UiModule* ui = dw::UiModule::Current();
    if (!rect || !ui)
        return false;
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (110, 60)
    // give (60, 40).
    const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
    const dw::Graphic* hit = dw::EventSystem::RaycastTopmost(ui->DrawOrder(), centre);
    // The topmost hit may be a graphic below the button in the hierarchy, such as a label, so
    // ancestry is tested rather than identity.
    return hit && hit->transform()->IsChildOf(button->transform());
}

void HudView::ShowRunButtons() {
    const bool shown = RunInProgress();
    // This runs every frame, so SetActive is called only when a button's state differs from the
    // wanted one.
    for (const dw::Ref<dw::Button>& button : {PauseButton, RestartButton}) {
        if (dw::Button* b = button.Get(); b && b->gameObject()->activeSelf() != shown)
            b->gameObject()->SetActive(shown);
    }
}

bool HudView::RunInProgress() const {
    Manager::GameManager* game = gameManager.Get();
    return game && game->IsRunInProgress();
}

void HudView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (isActive)
        ShowRunButtons();
    else
        SetBackButtonShown(true);
}

// The order matters: hiding shows the back button again, so isBackButton = false lasts only when
// isActive is true.
void HudView::SetViewActive(bool isActive, bool isBackButton) {
    SetBackButtonShown(isBackButton);
    SetViewActive(isActive);
}

void HudView::SetBackButtonShown(bool shown) {
    if (dw::Button* back = BackButton.Get())
        back->gameObject()->SetActive(shown);
}

bool HudView::IsActive() const {
    return gameObject()->activeInHierarchy();
}

// Without a text the result is the world origin, which a caller cannot tell from a real position.
glm::vec3 HudView::GetHudCashTextPosition() const {
    dw::Text* text = HudCashText.Get();
    return text ? text->transform()->position() : glm::vec3(0.0f);
}

glm::vec3 HudView::GetHudCashIconPosition() const {
    dw::UiImage* icon = HudCashIcon.Get();
    return icon ? icon->transform()->position() : glm::vec3(0.0f);
}

glm::vec3 HudView::GetHudCashContainerPosition() const {
    dw::UiImage* box = HudCashContainer.Get();
    return box ? box->transform()->position() : glm::vec3(0.0f);
}

// updatedAmount is only displayed; the save takes no amount, so the manager's cash must already be
// up to date. Counting from 100 to 150 waits 0.5 s, shows 125 at 0.75 s and ends at 1 s.
void HudView::UpdateHudCashText(int updatedAmount) {
    dw::Ref<HudView> self(this);
    dw::Tween::Value(static_cast<float>(lastCashCount), static_cast<float>(updatedAmount), kCashCountSeconds,
                     [self](float value) {
                         // The callbacks can run after this call has returned, so they look the
                         // view up through the reference each time.
                         HudView* hud = self.Get();
                         if (dw::Text* text = hud ? hud->HudCashText.Get() : nullptr)
                             text->SetText(FormatCash(value));
                     })
        .SetDelay(kCashCountSeconds)
        .SetEase(dw::Ease::Linear)
        .SetTarget(this)
        .OnComplete([self] {
            HudView* hud = self.Get();
            if (!hud)
                return;
            // The next start comes from the manager's cash, not from updatedAmount, and moves only
            // on completion.
            if (Manager::GameManager* game = hud->gameManager.Get())
                hud->lastCashCount = game->PlayerCash();
        });
    // Saved now, not when the count-up ends: an interrupted count-up must not lose the cash.
    if (Manager::GameManager* game = gameManager.Get())
        game->SavePlayerCash();
}

// The label is chosen at the moment of the call, so call this after the vehicle selection view has
// been shown or hidden.
void HudView::SetBackButtonText() {
    dw::Text* label = BackButtonText.Get();
    if (!label)
        return;
    ViewManager* views = viewManager.Get();
    VehicleSelectionView* vehicleView = views ? views->vehicleSelectionView() : nullptr;
    label->SetText(vehicleView && vehicleView->IsActive() ? "EXIT" : "BACK");
}

void HudView::OnPauseClick() {
    // Without a run (over the menus, or once a run has ended) there is nothing to pause.
    if (RunInProgress()) {
        if (ViewManager* views = viewManager.Get()) {
            if (PausePanelView* pause = views->pausePanelView())
                pause->SetViewActive(true);
        }
        // RunInProgress is true only with a manager present, so the pointer needs no check here.
        if (Vehicles::Core::VehicleBehaviour* vehicle = gameManager.Get()->vehicleBehaviour())
            vehicle->SetVehicleControllable(false);
    }
    PanelSupport::PlayClick();
}

void HudView::OnRestartClick() {
    if (RunInProgress())
        gameManager.Get()->RestartLevel();
    PanelSupport::PlayClick();
}

void HudView::OnBackBtnClick() {
    ViewManager* views = viewManager.Get();
    VehicleSelectionView* vehicleView = views ? views->vehicleSelectionView() : nullptr;
    ModeSelectionView* modeView = views ? views->modeSelectionView() : nullptr;
    LevelSelectionView* levelView = views ? views->levelSelectionView() : nullptr;
    Manager::GameManager* game = gameManager.Get();
    // The branches exclude each other, so one press goes back one step: the mode selection shown
    // by the last branch is not left again in the same press.
    if (vehicleView && vehicleView->IsActive()) {
        if (game)
            game->QuitApplication();
    } else if (modeView && modeView->IsActive()) {
        modeView->SetViewActive(false);
        if (vehicleView)
            vehicleView->SetViewActive(true);
        if (game)
            game->SetShowRoomCamera();
    } else if (levelView && levelView->IsActive()) {
        levelView->SetViewActive(false);
        if (modeView)
            modeView->SetViewActive(true);
    }
    PanelSupport::PlayClick();
}

void HudView::OnSettingClick() {
    if (ViewManager* views = viewManager.Get()) {
        if (SettingPanelView* settings = views->settingPanelView())
            settings->SetViewActive(true);
    }
    PanelSupport::PlayClick();
}

}  // namespace Velmora::Dentwork::View
