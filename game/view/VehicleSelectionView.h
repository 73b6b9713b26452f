#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/widgets/CircularScrollingList.h"
#include "engine/widgets/ListBox.h"
#include "game/generic/ManagerHandle.h"
#include "game/view/VehicleScrollContent.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

class ViewManager;

/// The showroom, the game's home screen: a circular list of vehicle cards over the 3D showroom,
/// the selected vehicle's animated stats, a main button reading "BUY", "SELECT" or "PLAY", and
/// next and previous buttons.
class VehicleSelectionView : public dw::Behaviour {
public:
    /// Shows the showroom (refreshing it and sending the selected vehicle in), or hides it.
    void SetViewActive(bool isActive);
    /// True while the view's object is active in the hierarchy.
    bool IsActive() const;
    /// Sets whether the next and previous buttons can be pressed.
    void SetSelectionButtonInteractable(bool isInteractable);

    /// Buys the selected vehicle, or makes a bought one the vehicle in use and opens the mode
    /// selection; short cash opens the cash offer.
    void OnSelectVehicleClick();
    /// Shows the next vehicle (wrapping).
    void OnNextVehicleClick();
    /// Shows the previous vehicle (wrapping).
    void OnPreviosVehicleClick();
    /// The list came to rest: selects the centred vehicle after a drag.
    void OnCircularListMovementEnd();
    /// The list's drag callback: records that a drag has begun.
    void OnCircularDragging(bool isDragging);

    /// Refreshes the stats panel, the main button and the price tag for the selected vehicle.
    void UpdateView();
    /// Shows `name` and animates the four stat bars and numbers.
    void UpdateStatsPanel(const std::string& name, int maxBreakableParts, float speed, float accelertation,
                          float handling);
    /// Animates `fillerBar`'s fill from `startValue` to `endValue` (0.5 s after 0.5 s, linear).
    void StatsTweeenUpdate(dw::UiImage* fillerBar, float startValue, float endValue);
    /// Counts `valueText` from `startValue` to `endValue` ("00"); at the end the price counter's
    /// start becomes the selected vehicle's price.
    void StatsTweeenUpdate(dw::Text* valueText, float startValue, float endValue);
    /// Animates `fillerBar`'s fill and writes 100 × the value ("00") into `valeText`.
    void StatsTweeenUpdate(dw::UiImage* fillerBar, dw::Text* valeText, float startValue, float endValue);
    /// Builds one card and list box per vehicle and initialises the list.
    void InitCircularScroll();
    /// 0.5 s from now centres the card of vehicle `selectedVehicleIndex`.
    void SetSelectedScrollContentCenter(int selectedVehicleIndex);
    /// 0.5 s from now draws the selected vehicle's card above the others.
    void SetContentSiblingIndexOnUnitMove();
    /// 0.5 s from now centres the selected vehicle's card.
    void AutoScrollToSelectedContent();
    /// Hides the lock overlay on the selected vehicle's card.
    void UpdateScrollContentOnVehicleBought();
    /// Moves the in-use marker to the selected vehicle's card.
    void UpdateScrollContentOnVehicleSelect();
    /// The content id of list box `index`.
    int GetListBoxContentID(int index) const;
    /// The number shown on list box `index`, minus 1.
    int GetListBoxText_ID(int index) const;
    /// The list control's width for `maxContent` cards (146.66 each).
    float GetCircularScrollRectWidth(int maxContent) const;
    /// Animates the price text from the last price to `value`.
    void UpdateCashText(float value);
    /// Sets the main button's label.
    void SetSelectButtonText(const std::string& text);
    /// `maxContent` ÷ 4.8.
    float GetCircularScrollDensity(int maxContent) const;

    /// Caches the managers, shows the showroom and builds the circular list.
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        v("VehicleTittleText", VehicleTittleText);
        v("BreakablePartsBar", BreakablePartsBar);
        v("SpeedBar", SpeedBar);
        v("AccelerationBar", AccelerationBar);
        v("HandlingBar", HandlingBar);
        v("BreakablePartsValueText", BreakablePartsValueText);
        v("SpeedValueText", SpeedValueText);
        v("AccelerationValueText", AccelerationValueText);
        v("HandlingValueText", HandlingValueText);
        v("VehiclePriceText", VehiclePriceText);
        v("SelectionBtnImage", SelectionBtnImage);
        v("SelectionBtnText", SelectionBtnText);
        v("VehiclePriceHolder", VehiclePriceHolder);
        v("vehicleNextSelectButton", vehicleNextSelectButton);
        v("vehiclePreviousSelectButton", vehiclePreviousSelectButton);
        v("VehicleCircularContentLockSprite", VehicleCircularContentLockSprite);
        v("BuySprite", BuySprite);
        v("SelectSprite", SelectSprite);
        v("PlaySprite", PlaySprite);
        v("_vehicleCircularScrolling", _vehicleCircularScrolling);
        v("vehicleScrollContentTemplate", vehicleScrollContentTemplate);
        v.Method("OnSelectVehicleClick", &VehicleSelectionView::OnSelectVehicleClick);
        v.Method("OnNextVehicleClick", &VehicleSelectionView::OnNextVehicleClick);
        v.Method("OnPreviosVehicleClick", &VehicleSelectionView::OnPreviosVehicleClick);
        v.Method("OnCircularListMovementEnd", &VehicleSelectionView::OnCircularListMovementEnd);
    }

private:
    /// Takes the view registry and the vehicle and game managers when not cached yet.
    void CacheManagers();
    /// The next and previous buttons' common path: `step` is +1 or -1.
    void Browse(int step);
    /// Card `index`, or null outside the list.
    VehicleScrollContent* CardAt(int index) const;

    dw::Ref<dw::Text> VehicleTittleText;                           // content: the selected vehicle's name
    dw::Ref<dw::UiImage> BreakablePartsBar;                        // content: fill 0..1
    dw::Ref<dw::UiImage> SpeedBar;                                 // content: fill 0..1
    dw::Ref<dw::UiImage> AccelerationBar;                          // content: fill 0..1
    dw::Ref<dw::UiImage> HandlingBar;                              // content: fill 0..1
    dw::Ref<dw::Text> BreakablePartsValueText;                     // content
    dw::Ref<dw::Text> SpeedValueText;                              // content
    dw::Ref<dw::Text> AccelerationValueText;                       // content
    dw::Ref<dw::Text> HandlingValueText;                           // content
    dw::Ref<dw::Text> VehiclePriceText;                            // content
    dw::Ref<dw::UiImage> SelectionBtnImage;                        // content: the main button's picture
    dw::Ref<dw::Text> SelectionBtnText;                            // content: the main button's label
    dw::Ref<dw::GameObject> VehiclePriceHolder;                    // content: the price tag
    dw::Ref<dw::Button> vehicleNextSelectButton;                   // content
    dw::Ref<dw::Button> vehiclePreviousSelectButton;               // content
    dw::Ref<dw::Sprite> VehicleCircularContentLockSprite;          // content: every card's lock picture
    dw::Ref<dw::Sprite> BuySprite;                                 // content
    dw::Ref<dw::Sprite> SelectSprite;                              // content
    dw::Ref<dw::Sprite> PlaySprite;                                // content
    dw::Ref<dw::CircularScrollingList> _vehicleCircularScrolling;  // content: the list control
    dw::Ref<VehicleScrollContent> vehicleScrollContentTemplate;    // content: card template with a list box
    dw::Ref<dw::Transform> circularScrollingHolder;   // the control's transform, taken on the first frame
    Generic::ManagerHandle<ViewManager> viewManager;  // cached on the first frame
    Generic::ManagerHandle<Vehicles::Manager::VehicleManager> vehicleManager;  // cached on the first frame
    Generic::ManagerHandle<Manager::GameManager> gameManager;                  // cached on the first frame
    std::vector<dw::Ref<dw::ListBox>> listBoxes;                       // element i belongs to vehicle i
    std::vector<dw::Ref<VehicleScrollContent>> vehicleScrollContents;  // element i belongs to vehicle i
    std::string defaultSelectBtnTxt = "SELECT";
    std::string selectStr = "SELECT";
    std::string buyStr = "BUY";
    std::string playStr = "PLAY";
    float maxVehicleSpeed = 1.0f;               // top of the speed scale, taken on the first frame
    bool isCircularDrag = false;                // a drag began since the list last came to rest
    bool isCircularContentInitialized = false;  // the list came to rest once since the set-up
    int32_t lastCircularContentID = 0;          // list-box id centred at the last rest
    int32_t lastVehiclePrice = 0;               // where the next price animation starts
};

}  // namespace Velmora::Dentwork::View
