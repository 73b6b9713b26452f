/*
 * Shows the pause panel and ties the game manager's paused flag to its visibility. Opening hides
 * the objective rows, grows the title and then fills the rows from the selected level. Each button
 * handler hides the panel first, which lowers the flag, and only then resumes, restarts or goes
 * home.
 */
#include "game/view/PausePanelView.h"

#include "game/levels/LevelManager.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/view/PanelSupport.h"

namespace Velmora::Dentwork::View {

void PausePanelView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        game->SetIsGamePaused(isActive);
    // The rows stay hidden while the title grows; they are listed when it has finished.
    SetTaskMessagesActive(false);
    if (!isActive)
        return;
    // If the title is missing, PopInSteps calls back at once, so the objectives are still listed.
    PanelSupport::PopInSteps({{PanelTittleHolder}}, [self = dw::Ref<PausePanelView>(this)] {
        if (self)
            self->SetTaskScrollView();
    });
}

void PausePanelView::SetTaskMessagesActive(bool isActive) {
    if (isActive) {
        SetTaskScrollView();
        return;
    }
    for (const dw::Ref<TaskScrollContent>& row : taskScrollContents) {
        if (row)
            row->gameObject()->SetActive(false);
    }
}

void PausePanelView::SetTaskScrollView() {
    Levels::Manager::LevelManager* levels = Levels::Manager::LevelManager::Instance();
    const std::vector<Levels::Core::TrailModeLevel::TrailObjective>* objectives =
        levels ? levels->GetSelectedTrailModeObjectives() : nullptr;
    // Without a level manager or an objective list an empty list is passed on, which hides every
    // row.
    SetTaskScrollView(objectives ? *objectives : std::vector<Levels::Core::TrailModeLevel::TrailObjective>{});
}

void PausePanelView::SetTaskScrollView(
    const std::vector<Levels::Core::TrailModeLevel::TrailObjective>& trailObjectives) {
    maxObjectives = static_cast<int32_t>(trailObjectives.size());
    for (size_t i = 0; i < taskScrollContents.size(); ++i) {
        TaskScrollContent* row = taskScrollContents[i].Get();
        if (!row)
            continue;
        // This test also guards the indexing below. With 3 objectives and 5 rows, rows 0 to 2 are
        // filled and rows 3 and 4 are hidden.
        const bool listed = static_cast<int32_t>(i) < maxObjectives;
        row->gameObject()->SetActive(listed);
        if (listed)
            row->SetContent(trailObjectives[i].message, trailObjectives[i].isDone);
    }
}

void PausePanelView::OnResumeButtonClick() {
    SetViewActive(false);
    if (Manager::GameManager* game = Manager::GameManager::Instance()) {
        // The vehicle's controls are a separate switch from the paused flag, so hiding the panel
        // alone would not give them back.
        if (Vehicles::Core::VehicleBehaviour* vehicle = game->vehicleBehaviour())
            vehicle->SetVehicleControllable(true);
    }
    PanelSupport::PlayClick();
}

void PausePanelView::OnRestartButtonClick() {
    // Hiding comes first so that the paused flag is already down when the game manager restarts
    // the level.
    SetViewActive(false);
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        game->RestartLevel();
    PanelSupport::PlayClick();
}

void PausePanelView::OnHomeButtonClick() {
    SetViewActive(false);
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        game->SetHomeScreen();
    PanelSupport::PlayClick();
}

}  // namespace Velmora::Dentwork::View
