#include "game/view/AlertsPopPanelView.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kStartScale = 0.2f;   // the message's scale when an alert starts
constexpr float kShownScale = 1.3f;   // the message's scale once it has grown
constexpr float kGrowSeconds = 0.5f;  // growth, and the dimming beside it
constexpr float kFlySeconds = 0.75f;  // the flight out of view
const glm::vec3 kRestPosition(0.0f, 0.0f, 0.0f);
const glm::vec3 kOutOfView(0.0f, 1000.0f, 0.0f);

}  // namespace

void AlertsPopPanelView::SetViewActive(const std::string& alertMessage, bool isActive) {
    SetAlertText(alertMessage);
    gameObject()->SetActive(isActive);
    if (AlertText)
        AlertText->transform()->SetLocalScale(glm::vec3(kStartScale));
    if (!isActive) {
        // An alert hidden before it has flown out must not leave its tweens running: they would
        // hide the next alert early and make it look like one already showing.
        if (AlertTextTransform)
            dw::Tween::KillAll(*AlertTextTransform->gameObject());
        if (AlertText)
            dw::Tween::KillAll(*AlertText->gameObject());
        dw::Tween::KillAll(*gameObject());
        SetBgColorAlpha(0.0f);
        if (AlertTextTransform)
            AlertTextTransform->SetAnchoredPosition3D(kRestPosition);
        return;
    }
    if (!AlertTextTransform || !AlertText)
        return;
    if (dw::Tween::IsTweening(*AlertTextTransform->gameObject()))
        return;  // the running alert goes on with the new text
    LerpBgAlpha(minAlphaValue, maxAlphaValue, kGrowSeconds);
    dw::Ref<AlertsPopPanelView> self(this);
    dw::Tween::Scale(*AlertText->transform(), kShownScale, kGrowSeconds).OnComplete([self] {
        AlertsPopPanelView* view = self.Get();
        if (!view || !view->AlertTextTransform)
            return;
        dw::UiTweens::AnchorPos3D(*view->AlertTextTransform, kOutOfView, kFlySeconds).OnComplete([self] {
            if (AlertsPopPanelView* done = self.Get())
                done->SetViewActive(false);
        });
    });
}

void AlertsPopPanelView::SetViewActive(const std::string& alertMessage) {
    SetViewActive(alertMessage, true);
}

void AlertsPopPanelView::SetViewActive(bool isActive) {
    SetViewActive(std::string(), isActive);
}

void AlertsPopPanelView::SetAlertText(const std::string& alertMessage) {
    if (AlertText)
        AlertText->SetText(alertMessage);
}

void AlertsPopPanelView::LerpBgAlpha(float alphaStart, float alphaEnd, float time) {
    dw::Ref<AlertsPopPanelView> self(this);
    dw::Tween::Value(alphaStart, alphaEnd, time, [self](float alpha) {
        if (AlertsPopPanelView* view = self.Get())
            view->SetBgColorAlpha(alpha);
    }).SetTarget(gameObject());
}

void AlertsPopPanelView::SetBgColorAlpha(float alphaValue) {
    if (!AlertPanelBg)
        return;
    dw::Color color = AlertPanelBg->color();
    color.a = alphaValue;
    AlertPanelBg->SetColor(color);
}

}  // namespace Velmora::Dentwork::View
