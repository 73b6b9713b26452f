#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/levels/TrailModeLevel.h"
#include "game/view/TaskScrollContent.h"

namespace Velmora::Dentwork::View {

/// The panel of a paused run: raises the game manager's paused flag, lists the level's objectives
/// with their done marks, and offers resume, restart and home.
class PausePanelView : public dw::Behaviour {
public:
    /// Shows the panel (title growing, then the objectives) and raises the paused flag, or hides it.
    void SetViewActive(bool isActive);
    /// True lists the objectives; false hides every objective row.
    void SetTaskMessagesActive(bool isActive);
    /// Lists the objectives of the selected level.
    void SetTaskScrollView();
    /// Lists `trailObjectives` (the level's objectives, each with its `message` and `isDone`) in
    /// the rows, hiding the rows beyond them.
    void SetTaskScrollView(const std::vector<Levels::Core::TrailModeLevel::TrailObjective>& trailObjectives);
    /// Hides the panel and gives the vehicle its controls back.
    void OnResumeButtonClick();
    /// Hides the panel and restarts the level.
    void OnRestartButtonClick();
    /// Hides the panel and goes back to the showroom.
    void OnHomeButtonClick();

    template <class V>
    void Reflect(V& v) {
        v("PanelTittleHolder", PanelTittleHolder);
        v("taskScrollContents", taskScrollContents);
        v.Method("OnResumeButtonClick", &PausePanelView::OnResumeButtonClick);
        v.Method("OnRestartButtonClick", &PausePanelView::OnRestartButtonClick);
        v.Method("OnHomeButtonClick", &PausePanelView::OnHomeButtonClick);
    }

private:
    dw::Ref<dw::GameObject> PanelTittleHolder;                   // content: grows on opening
    std::vector<dw::Ref<TaskScrollContent>> taskScrollContents;  // content: the rows, in order
    int32_t maxObjectives = 0;  // number of objectives of the level last listed
};

}  // namespace Velmora::Dentwork::View
