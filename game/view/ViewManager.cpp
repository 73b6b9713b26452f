/*
 * Hands out the main scene's screens and puts one of them in its starting state. The pointers come
 * from references that Reflect fills from content, and an accessor unwraps its reference with Get
 * on every call, so no raw pointer is cached here. InternalInit goes through the same accessor as
 * outside callers, so the references must be filled before it runs for the hiding to take effect.
 */
#include "game/view/ViewManager.h"

#include "game/view/AlertsPopPanelView.h"
#include "game/view/CompletePanelView.h"
#include "game/view/FailPanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/NotHaveEnoughCashView.h"
#include "game/view/PausePanelView.h"
#include "game/view/SettingPanelView.h"
#include "game/view/VehicleSelectionView.h"

namespace Velmora::Dentwork::View {

VehicleSelectionView* ViewManager::vehicleSelectionView() const {
    return _vehicleSelectionView.Get();
}

ModeSelectionView* ViewManager::modeSelectionView() const {
    return _modeSelectionView.Get();
}

LevelSelectionView* ViewManager::levelSelectionView() const {
    return _levelSelectionView.Get();
}

NotHaveEnoughCashView* ViewManager::notHaveEnoughCashView() const {
    return _notHaveEnoughCashView.Get();
}

HudView* ViewManager::hudView() const {
    return _hudView.Get();
}

SettingPanelView* ViewManager::settingPanelView() const {
    return _settingPanelView.Get();
}

GamePlayView* ViewManager::gamePlayView() const {
    return _gamePlayView.Get();
}

PausePanelView* ViewManager::pausePanelView() const {
    return _pausePanelView.Get();
}

CompletePanelView* ViewManager::completePanelView() const {
    return _completePanelView.Get();
}

FailPanelView* ViewManager::failPanelView() const {
    return _failPanelView.Get();
}

AlertsPopPanelView* ViewManager::alertsPopPanelView() const {
    return _alertsPopPanelView.Get();
}

void ViewManager::InternalInit() {
    // A null reference skips the hiding, so content without a gameplay view still initialises. The
    // other ten views are left in whatever state they already have.
    if (GamePlayView* gamePlay = gamePlayView())
        gamePlay->SetViewActive(false);
}

}  // namespace Velmora::Dentwork::View
