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

class HudView;
class ViewManager;

/// The panel of a failed run: the same breakdown as the complete panel without paying, and home,
/// retry, or skip level through a rewarded advertisement.
class FailPanelView : public dw::Behaviour {
public:
    /// Fills the breakdown (total = bonus + 50 per crushed part) when shown, then SetViewActive.
    void SetViewActive(int numberOfCurshedParts, int levelBounus, bool isActive);
    /// Shows the panel with its entrance animation and the top bar without its back button, or
    /// hides both; hiding also drops a rewarded close handler still waiting.
    void SetViewActive(bool isActive);
    /// Shows `levelCompleteTotalCash` as the total counting up when shown, then SetViewActive.
    void SetViewActive(int levelCompleteTotalCash, bool isActive);

    /// Hides the panel and goes back to the showroom.
    void OnHomeButtonClick();
    /// Hides the panel and restarts the level.
    void OnRetryButtonClick();
    /// Shows a rewarded advertisement that skips the level when the reward is earned.
    void OnWatchAdSkipLevelClick();
    /// Hides the panel while the run's last seconds play again, then shows it as it was.
    void OnReplayClick();

    /// Counts `valueText` from `startValue` to `endValue` (0.5 s after 0.5 s, linear, "00").
    void TextTweeenUpdate(dw::Text* valueText, float startValue, float endValue);
    /// The rewarded close handler: unlocks the next level and opens the level map when the reward
    /// was earned; closes the panel either way.
    void OnRewardedAdClosed();

    /// Caches the ad manager and the view registry.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("LevelPanelTittle", LevelPanelTittle);
        v("LevelPanelGrid", LevelPanelGrid);
        v("HomeButton", HomeButton);
        v("RetryButton", RetryButton);
        v("Watch_Ad_SkipLevel_Button", Watch_Ad_SkipLevel_Button);
        v("CrushedPartsCountText", CrushedPartsCountText);
        v("CrushedPartsCashText", CrushedPartsCashText);
        v("LevelBousCashText", LevelBousCashText);
        v("LevelCompleteCashText", LevelCompleteCashText);
        v.Method("OnHomeButtonClick", &FailPanelView::OnHomeButtonClick);
        v.Method("OnRetryButtonClick", &FailPanelView::OnRetryButtonClick);
        v.Method("OnWatchAdSkipLevelClick", &FailPanelView::OnWatchAdSkipLevelClick);
        v.Method("OnReplayClick", &FailPanelView::OnReplayClick);
    }

private:
    /// Drops our rewarded close handler, when it is subscribed.
    void UnsubscribeRewardedClose();

    dw::Ref<dw::GameObject> LevelPanelTittle;              // content: the title block
    dw::Ref<dw::GameObject> LevelPanelGrid;                // content: the breakdown block
    dw::Ref<dw::Button> HomeButton;                        // content
    dw::Ref<dw::Button> RetryButton;                       // content
    dw::Ref<dw::Button> Watch_Ad_SkipLevel_Button;         // content
    dw::Ref<dw::Text> CrushedPartsCountText;               // content: the count followed by "x50"
    dw::Ref<dw::Text> CrushedPartsCashText;                // content: the crushed parts' cash
    dw::Ref<dw::Text> LevelBousCashText;                   // content: the level bonus
    dw::Ref<dw::Text> LevelCompleteCashText;               // content: the total, counted up
    Generic::ManagerHandle<Manager::AdManager> adManager;  // cached when the panel is created
    Generic::ManagerHandle<ViewManager> viewManager;       // cached when the panel is created
    int32_t totalCash = 0;                                 // the shown total
    dw::SubscriptionId rewardedCloseId = 0;                // our OnRewardedClose handler while subscribed
};

}  // namespace Velmora::Dentwork::View
