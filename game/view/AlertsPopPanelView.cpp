#include "game/view/AlertsPopPanelView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void AlertsPopPanelView::SetViewActive(const std::string& /*alertMessage*/, bool /*isActive*/) {
    DENTWORK_PENDING("AlertsPopPanelView::SetViewActive");
}

void AlertsPopPanelView::SetViewActive(const std::string& /*alertMessage*/) {
    DENTWORK_PENDING("AlertsPopPanelView::SetViewActive");
}

void AlertsPopPanelView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("AlertsPopPanelView::SetViewActive");
}

void AlertsPopPanelView::SetAlertText(const std::string& /*alertMessage*/) {
    DENTWORK_PENDING("AlertsPopPanelView::SetAlertText");
}

void AlertsPopPanelView::LerpBgAlpha(float /*alphaStart*/, float /*alphaEnd*/, float /*time*/) {
    DENTWORK_PENDING("AlertsPopPanelView::LerpBgAlpha");
}

void AlertsPopPanelView::SetBgColorAlpha(float /*alphaValue*/) {
    DENTWORK_PENDING("AlertsPopPanelView::SetBgColorAlpha");
}

}  // namespace Velmora::Dentwork::View
