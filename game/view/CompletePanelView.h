#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/generic/ManagerHandle.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

class HudView;
class ViewManager;

/// The panel of a successful run: crushed parts × 50, the level bonus and the total counting up;
/// next pays the total, the watch-ad button pays twice the total after an earned rewarded
/// advertisement. Paying flies cash images into the top bar and then opens the level map.
class CompletePanelView : public dw::Behaviour {
public:
    /// Fills the breakdown (total = bonus + 50 per crushed part) when shown, then SetViewActive.
    void SetViewActive(int numberOfCurshedParts, int levelBounus, bool isActive);
    /// Shows the panel with its entrance animation and the top bar without its back button, or
    /// hides both; hiding also drops a rewarded close handler still waiting.
    void SetViewActive(bool isActive);
    /// Shows `levelCompleteTotalCash` as the total counting up when shown, then SetViewActive.
    void SetViewActive(int levelCompleteTotalCash, bool isActive);
    /// Starts the payout of `updatedCash`.
    void PopMultiCashAnimation(int updatedCash);

    /// Pays the total.
    void OnNextButtonClick();
    /// Shows a rewarded advertisement for twice the total.
    void OnWatchAdRewardClick();
    /// Hides the panel while the run's last seconds play again, then shows it as it was.
    void OnReplayClick();

    /// Sets whether the next and the watch-ad buttons can be pressed.
    void SetPanelButtonInteractable(bool isNextInteractable, bool isWatchAdInteractable);
    /// Counts `valueText` from `startValue` to `endValue` (0.5 s after 0.5 s, linear, "00").
    void TextTweeenUpdate(dw::Text* valueText, float startValue, float endValue);
    /// The rewarded close handler: pays the doubled total when the reward was earned.
    void OnRewardedAdClosed();
    /// Adds `cashEarned` to the player's cash and counts the top bar up to it (which saves it).
    void UpdateCashHud(int cashEarned);
    /// The payout routine: scatters the cash images, flies them home, pays `updatedCash` and opens
    /// the level map.
    dw::Routine ScatterRoutine(int updatedCash);
    /// A uniformly random point of the box of `size` around `center`.
    static glm::vec3 RandomPointInBox(glm::vec3 center, glm::vec3 size);
    /// Puts every cash image at the total icon.
    void ResetCashPopImagesPosition();

    /// Caches the ad manager, the game manager and the view registry.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("LevelPanelTittle", LevelPanelTittle);
        v("LevelPanelGrid", LevelPanelGrid);
        v("NextButton", NextButton);
        v("Watch_Ad_2x_Button", Watch_Ad_2x_Button);
        v("CrushedPartsCountText", CrushedPartsCountText);
        v("CrushedPartsCashText", CrushedPartsCashText);
        v("LevelBousCashText", LevelBousCashText);
        v("LevelCompleteCashText", LevelCompleteCashText);
        v("TotalCashIcon", TotalCashIcon);
        v("CashPopAreaRect", CashPopAreaRect);
        v("CashPopImages", CashPopImages);
        v.Method("OnNextButtonClick", &CompletePanelView::OnNextButtonClick);
        v.Method("OnWatchAdRewardClick", &CompletePanelView::OnWatchAdRewardClick);
        v.Method("OnReplayClick", &CompletePanelView::OnReplayClick);
    }

private:
    /// The top bar, through the view registry; null when there is none.
    HudView* Hud();

    dw::Ref<dw::GameObject> LevelPanelTittle;                  // content: the title block
    dw::Ref<dw::GameObject> LevelPanelGrid;                    // content: the breakdown block
    dw::Ref<dw::Button> NextButton;                            // content
    dw::Ref<dw::Button> Watch_Ad_2x_Button;                    // content
    dw::Ref<dw::Text> CrushedPartsCountText;                   // content: the count followed by "x50"
    dw::Ref<dw::Text> CrushedPartsCashText;                    // content: the crushed parts' cash
    dw::Ref<dw::Text> LevelBousCashText;                       // content: the level bonus
    dw::Ref<dw::Text> LevelCompleteCashText;                   // content: the total, counted up
    dw::Ref<dw::UiImage> TotalCashIcon;                        // content: where the cash images start
    dw::Ref<dw::RectTransform> CashPopAreaRect;                // content: where the cash images land
    std::vector<dw::Ref<dw::UiImage>> CashPopImages;           // content: the cash images, in order
    Generic::ManagerHandle<Manager::AdManager> adManager;      // cached when the panel is created
    Generic::ManagerHandle<Manager::GameManager> gameManager;  // cached when the panel is created
    Generic::ManagerHandle<ViewManager> viewManager;           // cached when the panel is created
    int32_t totalCash = 0;                                     // the total of the current breakdown
    int32_t rewardedAmount = 0;              // the doubled total, fixed by the watch-ad button
    dw::SubscriptionId rewardedCloseId = 0;  // our OnRewardedClose handler while subscribed
};

}  // namespace Velmora::Dentwork::View
