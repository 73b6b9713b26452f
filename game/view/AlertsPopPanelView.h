#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Velmora::Dentwork::View {

/// A short message over the menus: the background dims, the message grows in the middle, flies up
/// out of view and the popup hides itself (1.25 s, no acknowledgement).
class AlertsPopPanelView : public dw::Behaviour {
public:
    /// Shows `alertMessage` and plays the alert when `isActive`, or hides and resets the popup.
    void SetViewActive(const std::string& alertMessage, bool isActive);
    /// Shows `alertMessage`; what the menus call.
    void SetViewActive(const std::string& alertMessage);
    /// Shows `alertMessage` (keeps a text literal from choosing the bool overload).
    void SetViewActive(const char* alertMessage) { SetViewActive(std::string(alertMessage)); }
    /// Shows or hides the popup with an empty message.
    void SetViewActive(bool isActive);
    /// Sets the message text only.
    void SetAlertText(const std::string& alertMessage);
    /// Tweens the background's alpha from `alphaStart` to `alphaEnd` over `time` seconds, linear.
    void LerpBgAlpha(float alphaStart, float alphaEnd, float time);
    /// Sets the background's alpha, keeping its colour.
    void SetBgColorAlpha(float alphaValue);

    template <class V>
    void Reflect(V& v) {
        v("AlertPanelBg", AlertPanelBg);
        v("AlertText", AlertText);
        v("AlertTextTransform", AlertTextTransform);
        v("maxAlphaValue", maxAlphaValue);
    }

private:
    dw::Ref<dw::UiImage> AlertPanelBg;              // content: the dimming background
    dw::Ref<dw::Text> AlertText;                    // content: the message
    dw::Ref<dw::RectTransform> AlertTextTransform;  // content: what flies upward
    float maxAlphaValue = 0.5f;                     // content: background alpha when fully shown
    float minAlphaValue = 0.0f;                     // background alpha at the start of the dimming
};

}  // namespace Velmora::Dentwork::View
