#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/generic/ManagerHandle.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

class ViewManager;

/// The popup the showroom opens when a vehicle costs more than the cash at hand: it offers a fixed
/// amount of cash for watching a rewarded advertisement; its close button shows up a while later.
class NotHaveEnoughCashView : public dw::Behaviour {
public:
    /// Pops the panel in (the close button follows later), or hides it with both at scale 0.
    void SetViewActive(bool isActive);
    /// Requests a rewarded advertisement and listens for its close.
    void OnWatchRewardAdClick();
    /// Hides the popup.
    void OnCloseClick();
    /// The rewarded close handler: pays the amount when the reward was earned, then hides the popup.
    void OnRewardedAdClosed();

    /// Caches the ad manager, the game manager and the view registry.
    void Awake() override;
    /// Shrinks the panel and the close button and shows the amount offered.
    void Start() override;
    /// Stops listening for the rewarded close.
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v("RewardedCashBtn", RewardedCashBtn);
        v("CloseBtn", CloseBtn);
        v("RewardedCashText", RewardedCashText);
        v("PanelObj", PanelObj);
        v("closeButtonDelayTime", closeButtonDelayTime);
        v.Method("OnWatchRewardAdClick", &NotHaveEnoughCashView::OnWatchRewardAdClick);
        v.Method("OnCloseClick", &NotHaveEnoughCashView::OnCloseClick);
    }

private:
    /// Shows the close button and pops it in, closeButtonDelayTime seconds from now.
    void ScheduleCloseButton();

    dw::Ref<dw::Button> RewardedCashBtn;  // content: requests the rewarded advertisement
    dw::Ref<dw::Button> CloseBtn;         // content
    dw::Ref<dw::Text> RewardedCashText;   // content: the amount offered
    dw::Ref<dw::GameObject> PanelObj;     // content: the panel that pops in
    float closeButtonDelayTime = 1.5f;    // content: seconds from the pop-in's end to the close button
    int32_t rewardedAmount = 0;           // taken on the first frame from the game manager
    Generic::ManagerHandle<Manager::AdManager> adManager;
    Generic::ManagerHandle<Manager::GameManager> gameManager;
    Generic::ManagerHandle<ViewManager> viewManager;
    dw::SubscriptionId rewardedCloseSubscription = 0;  // the rewarded close handler while registered
};

}  // namespace Velmora::Dentwork::View
