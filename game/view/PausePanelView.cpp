#include "game/view/PausePanelView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void PausePanelView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("PausePanelView::SetViewActive");
}

void PausePanelView::SetTaskMessagesActive(bool /*isActive*/) {
    DENTWORK_PENDING("PausePanelView::SetTaskMessagesActive");
}

void PausePanelView::SetTaskScrollView() {
    DENTWORK_PENDING("PausePanelView::SetTaskScrollView");
}

void PausePanelView::SetTaskScrollView(
    const std::vector<Levels::Core::TrailModeLevel::TrailObjective>& /*trailObjectives*/) {
    DENTWORK_PENDING("PausePanelView::SetTaskScrollView");
}

void PausePanelView::OnResumeButtonClick() {
    DENTWORK_PENDING("PausePanelView::OnResumeButtonClick");
}

void PausePanelView::OnRestartButtonClick() {
    DENTWORK_PENDING("PausePanelView::OnRestartButtonClick");
}

void PausePanelView::OnHomeButtonClick() {
    DENTWORK_PENDING("PausePanelView::OnHomeButtonClick");
}

}  // namespace Velmora::Dentwork::View
