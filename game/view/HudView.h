#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/generic/ManagerHandle.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

class ViewManager;

/// The top bar over the menus and the result panels: the cash box with its count-up (which saves
/// the cash), the back button ("BACK" or "EXIT") and the pause, restart and settings buttons.
class HudView : public dw::Behaviour {
public:
    /// Shows or hides the whole bar; hiding re-shows the back button for the next plain show.
    void SetViewActive(bool isActive);
    /// Shows the back button when `isBackButton` (hides it otherwise), then SetViewActive(isActive).
    void SetViewActive(bool isActive, bool isBackButton);
    /// True while the bar is shown (its object and all parents active).
    bool IsActive() const;
    /// The cash box image.
    dw::UiImage* HudCashHolder() const { return HudCashContainer.Get(); }
    /// World position of the cash text.
    glm::vec3 GetHudCashTextPosition() const;
    /// World position of the cash icon; the complete panel's cash images fly there.
    glm::vec3 GetHudCashIconPosition() const;
    /// World position of the cash box.
    glm::vec3 GetHudCashContainerPosition() const;
    /// Counts the shown cash up to `updatedAmount` (0.5 s after 0.5 s) and saves the cash at once.
    void UpdateHudCashText(int updatedAmount);
    /// Labels the back button "EXIT" on the showroom, "BACK" elsewhere.
    void SetBackButtonText();
    /// The shown form of a cash amount: rounded to a whole number, at least two digits (5 is "05").
    static std::string FormatCash(float amount);
    /// Seconds of the cash count-up, and of the wait before it starts.
    static constexpr float kCashCountSeconds = 0.5f;

    /// Opens the pause panel and takes the controls from the vehicle, while a run is in progress.
    void OnPauseClick();
    /// Restarts the level, while a run is in progress.
    void OnRestartClick();
    /// Walks back: quits from the showroom, returns to it from the mode selection, and to the mode
    /// selection from the level map.
    void OnBackBtnClick();
    /// Opens the settings panel.
    void OnSettingClick();

    /// Caches the game manager and the view registry and takes the cash as the count-up's start.
    void Start() override;
    /// Shows the pause and restart buttons only while a run is in progress (they act only then);
    /// the back key presses the back button when a tap on it would.
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v("HudCashContainer", HudCashContainer);
        v("HudCashIcon", HudCashIcon);
        v("HudCashText", HudCashText);
        v("BackButton", BackButton);
        v("BackButtonText", BackButtonText);
        v("PauseButton", PauseButton);
        v("RestartButton", RestartButton);
        v.Method("OnPauseClick", &HudView::OnPauseClick);
        v.Method("OnRestartClick", &HudView::OnRestartClick);
        v.Method("OnBackBtnClick", &HudView::OnBackBtnClick);
        v.Method("OnSettingClick", &HudView::OnSettingClick);
    }

private:
    /// Shows or hides the back button's object.
    void SetBackButtonShown(bool shown);
    /// The back button is shown, interactable and the topmost thing under its own centre.
    bool BackButtonWouldTakeATap() const;
    /// True while the game manager has a run in progress.
    bool RunInProgress() const;
    /// Shows the pause and restart buttons while a run is in progress, hides them otherwise.
    void ShowRunButtons();

    dw::Ref<dw::UiImage> HudCashContainer;  // content: the cash box
    dw::Ref<dw::UiImage> HudCashIcon;       // content: the icon inside the box
    dw::Ref<dw::Text> HudCashText;          // content: the shown amount
    dw::Ref<dw::Button> BackButton;         // content
    dw::Ref<dw::Text> BackButtonText;       // content: the back button's label
    dw::Ref<dw::Button> PauseButton;        // content: shown only while a run is in progress
    dw::Ref<dw::Button> RestartButton;      // content: shown only while a run is in progress
    Generic::ManagerHandle<Manager::GameManager> gameManager;  // cached on the first frame
    Generic::ManagerHandle<ViewManager> viewManager;           // cached on the first frame
    int32_t lastCashCount = 0;                                 // where the next count-up starts
};

}  // namespace Velmora::Dentwork::View
