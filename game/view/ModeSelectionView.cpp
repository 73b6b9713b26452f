/*
 * Runs the mode screen: opening it turns three buttons from edge-on to facing the player, and a
 * click on one of them records the mode in the level manager. Trails then opens the level map,
 * while the other two share a path that raises an alert instead. The other views and the level
 * manager are reached through the two handles cached in Awake, and a missing manager or view skips
 * just the step that needs it.
 */
#include "game/view/ModeSelectionView.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/levels/LevelManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/HudView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/PanelSupport.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kFlipDelay = 0.5f;     // seconds after opening before the buttons turn
constexpr float kFlipDuration = 0.1f;  // seconds the turn takes
// Turned 90 degrees about the y axis, a flat button shows the player its edge and so cannot be
// seen until the turn brings it to 0.
const glm::vec3 kEdgeOn(0.0f, -90.0f, 0.0f);
const glm::vec3 kFacing(0.0f, 0.0f, 0.0f);

}  // namespace

void ModeSelectionView::Awake() {
    viewManager = ViewManager::Instance();
    levelManager = Levels::Manager::LevelManager::Instance();
}

void ModeSelectionView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (!isActive)
        return;
    if (ViewManager* views = viewManager.Get()) {
        if (VehicleSelectionView* showroom = views->vehicleSelectionView())
            showroom->SetViewActive(false);
        if (HudView* hud = views->hudView())
            hud->SetBackButtonText();
    }
    const dw::Ref<dw::Button> buttons[] = {TrailsBtn, ArenaBtn, DerbyBtn};
    for (const dw::Ref<dw::Button>& button : buttons) {
        if (button) {
            // The kill comes before the angle is set, since a turn still running would write its
            // own angle over kEdgeOn.
            dw::Tween::KillAll(*button->transform());  // a turn left from an earlier opening
            button->transform()->SetLocalEulerAngles(kEdgeOn);
        }
    }
    // The turn goes to facing the player rather than by a further 90 degrees, so a screen reopened
    // before an earlier turn has run still ends up facing the player.
    flipCall.Kill();
    // The callback runs half a second later, so it holds its own Refs to the buttons and tests
    // each again before turning it. The buttons face the player about 0.6 s after opening: 0.5 s
    // of delay plus 0.1 s of turn.
    flipCall = dw::Tween::DelayedCall(kFlipDelay, [trails = TrailsBtn, arena = ArenaBtn, derby = DerbyBtn] {
        for (dw::Button* button : {trails.Get(), arena.Get(), derby.Get()}) {
            if (button)
                dw::Tween::LocalRotate(*button->transform(), kFacing, kFlipDuration);
        }
    });
    flipCall.SetTarget(this);
}

bool ModeSelectionView::IsActive() const {
    return gameObject()->activeInHierarchy();
}

void ModeSelectionView::OnTrailsModeClick() {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    // Set before the map opens, so the map comes up with the mode already recorded.
    if (levels)
        levels->SetSelectedLevelMode(Levels::Core::LevelMode::Trails);
    if (ViewManager* views = viewManager.Get()) {
        if (LevelSelectionView* map = views->levelSelectionView())
            map->SetViewActive(true);
    }
    PanelSupport::PlayClick();
    // The name is read back from the level manager, so the report carries the mode it now holds;
    // without a level manager nothing is reported.
    if (levels) {
        if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
            analytics->Selected_Game_Mode(levels->GetSelectedLevelModeName());
    }
}

void ModeSelectionView::OnArenaModeClick() {
    SelectComingSoonMode(Levels::Core::LevelMode::Arena);
}

void ModeSelectionView::OnDerbyModeClick() {
    SelectComingSoonMode(Levels::Core::LevelMode::Derby);
}

void ModeSelectionView::SelectComingSoonMode(Levels::Core::LevelMode mode) {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    // The mode is recorded although no map follows, and it stays selected after the alert until
    // another selection replaces it.
    if (levels)
        levels->SetSelectedLevelMode(mode);
    PanelSupport::PlayClick();
    if (ViewManager* views = viewManager.Get()) {
        if (AlertsPopPanelView* alert = views->alertsPopPanelView())
            alert->SetViewActive("Coming Soon!!");
    }
    if (levels) {
        if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
            analytics->Selected_Game_Mode(levels->GetSelectedLevelModeName());
    }
}

}  // namespace Velmora::Dentwork::View
