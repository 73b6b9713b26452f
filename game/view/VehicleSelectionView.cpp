/*
 * Drives the showroom screen: it keeps the stats panel, the main button, the price tag and the
 * card list in step with the vehicle that VehicleManager reports as selected. A button press or a
 * finished drag first changes the selection there, then UpdateView reads it back and starts the
 * animations. The list is moved by delayed calls, and the end of such a move comes back through
 * OnCircularListMovementEnd, where isCircularDrag tells a player's drag from a move made by
 * Browse. Cards, list boxes and vehicles share one index, so the card list must be built in
 * vehicle order.
 */
#include "game/view/VehicleSelectionView.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/IntListBank.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/HudView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/NotHaveEnoughCashView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

namespace {

// Seconds every stat, price and count-up animation waits, and then lasts.
constexpr float kStatTweenDelay = 0.5f;
// Delay and length add up, so a stat settles one second after its animation was started.
constexpr float kStatTweenTime = 0.5f;
// Seconds the list's own moves wait after a browse, so the showroom's change leads.
constexpr float kListMoveDelay = 0.5f;
// Width of one card along the list, in UI units.
constexpr float kCardWidth = 146.66f;
// The breakable-parts scale: every vehicle has at most this many parts.
constexpr float kMaxBreakableParts = 13.0f;

/// `value` rounded to a whole number with at least two digits.
std::string TwoDigits(float value) {
    // std::lround rounds halves away from zero, and two digits are a minimum, not a limit: 7.4
    // gives "07", 99.5 gives "100" and a price of 1200 stays "1200".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld", std::lround(value));
    return buffer;
}

Manager::AudioManager* Audio() {
    return Manager::AudioManager::Instance();
}

}  // namespace

// The order matters. The list's transform is taken first because the cards are created under it.
// The top speed comes before SetViewActive, whose UpdateView divides by it; with the initial 1.0 a
// speed of 90 would ask for a fill of 90. The default label stays on the button if UpdateView
// finds no selected vehicle.
void VehicleSelectionView::Start() {
    if (dw::CircularScrollingList* list = _vehicleCircularScrolling.Get())
        circularScrollingHolder = list->transform();
    CacheManagers();
    if (Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get())
        maxVehicleSpeed = vehicles->GetMaxVehiclesSpeed();
    SetSelectButtonText(defaultSelectBtnTxt);
    SetViewActive(true);
    InitCircularScroll();
}

void VehicleSelectionView::CacheManagers() {}

// Hiding only deactivates the object and returns, leaving the 3D showroom and the buttons as they
// were. Showing refreshes the panel from the current selection before the showroom is switched on,
// and ends with next and previous blocked.
void VehicleSelectionView::SetViewActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (!isActive)
        return;
    CacheManagers();
    UpdateView();
    if (Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get()) {
        vehicles->SetShowRoomActive(true);
        vehicles->ToggleSelectedShowVehicle();
    }
    if (HudView* hud = viewManager ? viewManager->hudView() : nullptr)
        hud->SetBackButtonText();
    SetSelectionButtonInteractable(false);
}

bool VehicleSelectionView::IsActive() const {
    return gameObject()->activeInHierarchy();
}

// The calls made by this class all pass false, at the moments when the shown vehicle changes, so
// the buttons become pressable again only through a call from outside it. A button that is not set
// is skipped.
void VehicleSelectionView::SetSelectionButtonInteractable(bool isInteractable) {
    for (dw::Button* button : {vehicleNextSelectButton.Get(), vehiclePreviousSelectButton.Get()}) {
        if (button)
            button->SetInteractable(isInteractable);
    }
}

void VehicleSelectionView::OnSelectVehicleClick() {
    CacheManagers();
    Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get();
    Manager::GameManager* game = gameManager.Get();
    ViewManager* views = viewManager.Get();
    if (!vehicles || !game || !views || !vehicles->GetSelectedVehicle()) {
        dw::Debug::LogError(
            "#Tegrin the showroom's main button needs the vehicle, game and view managers and a "
            "selected vehicle");
        return;
    }
    // "SELECT" and "PLAY" both take this path: either press opens the mode selection, hides the
    // showroom, makes this vehicle the last selected one and moves the marker to its card.
    if (vehicles->IsSelectedVehicleBought()) {
        if (ModeSelectionView* modes = views->modeSelectionView())
            modes->SetViewActive(true);
        SetViewActive(false);
        vehicles->SetLastSelectedVehicle();
        UpdateScrollContentOnVehicleSelect();
        if (Manager::AudioManager* audio = Audio())
            audio->PlayButtonClickSound();
        if (Manager::Analytics_Mediator* analytics = Manager::Analytics_Mediator::Instance())
            analytics->Selected_Vehicle(vehicles->GetSelectedVehicleName());
        return;
    }
    Vehicles::Core::VehicleProperty* property = vehicles->GetSelectedVehicleProperty();
    const int price = property->price;
    // Cash equal to the price is enough: with 500 in hand, a price of 500 passes and leaves 0.
    // When cash is short, neither the purchase flag nor the cash is touched.
    if (game->PlayerCash() < price) {
        if (NotHaveEnoughCashView* offer = views->notHaveEnoughCashView())
            offer->SetViewActive(true);
        game->DoViberationEffect();
        if (Manager::AudioManager* audio = Audio())
            audio->PlayAlertPanel_Error_Sound();
        return;
    }
    property->IsBought = true;
    vehicles->SaveData();
    game->SetPlayerCash(game->PlayerCash() - price);
    if (HudView* hud = views->hudView())
        hud->UpdateHudCashText(game->PlayerCash());
    // Runs after IsBought is set, so the price tag disappears and the label leaves "BUY". Buying
    // does not make the vehicle the last selected one, so the button normally reads "SELECT" and
    // needs another press to go on.
    UpdateView();
    UpdateScrollContentOnVehicleBought();
    if (Manager::AudioManager* audio = Audio())
        audio->PlayButtonClickSound();
}

void VehicleSelectionView::OnNextVehicleClick() {
    Browse(+1);
}

void VehicleSelectionView::OnPreviosVehicleClick() {
    Browse(-1);
}

// The selection has to change before the calls below, since UpdateView and the card-raising call
// read it immediately. The list then follows by itself; isCircularDrag is normally false at that
// time, so the end of that move does not select a vehicle a second time.
void VehicleSelectionView::Browse(int step) {
    CacheManagers();
    SetSelectionButtonInteractable(false);
    if (Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get())
        vehicles->ChangeVehicle(step);
    UpdateView();
    SetContentSiblingIndexOnUnitMove();
    AutoScrollToSelectedContent();
    if (Manager::AudioManager* audio = Audio())
        audio->PlayButtonClickSound();
}

void VehicleSelectionView::OnCircularListMovementEnd() {
    dw::CircularScrollingList* list = _vehicleCircularScrolling.Get();
    dw::ListBox* centred = list ? list->GetCenteredBox() : nullptr;
    if (!centred)
        return;
    const int id = centred->listBoxID();
    // The first rest after InitCircularScroll is the list settling, not a choice by the player, so
    // it only records the centred box. It leaves isCircularDrag untouched for the next rest.
    if (!isCircularContentInitialized) {
        isCircularContentInitialized = true;
        lastCircularContentID = id;
        return;
    }
    // A drag from card 2 to card 4 arrives with id 4 while 2 is both the last id and the selected
    // index, so vehicle 4 is selected. A drag that falls back to card 2 selects nothing. The flag
    // is cleared in both cases, so later moves made by code are only recorded.
    if (isCircularDrag) {
        Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get();
        // The card of the vehicle already shown selects nothing: its drive-in is under way or done.
        if (id != lastCircularContentID && vehicles && id != vehicles->GetSelectedVehicleIndex()) {
            SetSelectionButtonInteractable(false);
            vehicles->ChangeToSelectedVehicle(id);
            UpdateView();
            if (Manager::AudioManager* audio = Audio())
                audio->PlayScrollerSound();
        }
        isCircularDrag = false;
    }
    lastCircularContentID = id;
}

void VehicleSelectionView::OnCircularDragging(bool isDragging) {
    isCircularDrag = isDragging;
}

// Reads everything from the current selection and keeps none of it, so it can be called again
// after any change. Without a selected vehicle the screen keeps what it showed. Missing statistics
// only skip the stats panel; the button and the price tag are still updated.
void VehicleSelectionView::UpdateView() {
    Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get();
    if (!vehicles || !vehicles->GetSelectedVehicle())
        return;
    Vehicles::Core::VehicleConfiguration* stats = vehicles->GetSelectedVehicleConfiguration();
    if (stats) {
        UpdateStatsPanel(vehicles->GetSelectedVehicleName(), stats->maxDamageableParts, stats->speed,
                         stats->acceleration, stats->handling);
    } else {
        dw::Debug::LogWarning("#Tegrin vehicle " + vehicles->GetSelectedVehicleName() + " has no statistics");
    }

    const bool bought = vehicles->IsSelectedVehicleBought();
    const std::string* label = &buyStr;
    dw::Sprite* picture = BuySprite.Get();
    // A vehicle that is not bought keeps "BUY" whatever the last selection says; a bought one
    // reads "PLAY" if it was the last selected and "SELECT" otherwise.
    if (bought && vehicles->IsLastSelectedVehicle()) {
        label = &playStr;
        picture = PlaySprite.Get();
    } else if (bought) {
        label = &selectStr;
        picture = SelectSprite.Get();
    }
    SetSelectButtonText(*label);
    if (dw::UiImage* image = SelectionBtnImage.Get())
        image->SetSprite(picture);

    if (dw::GameObject* priceTag = VehiclePriceHolder.Get())
        priceTag->SetActive(!bought);
    // A bought vehicle starts no price animation, because its price tag has just been hidden.
    if (!bought)
        UpdateCashText(static_cast<float>(vehicles->GetSelectedVehicleProperty()->price));
}

void VehicleSelectionView::UpdateStatsPanel(const std::string& name, int maxBreakableParts, float speed,
                                            float accelertation, float handling) {
    if (dw::Text* title = VehicleTittleText.Get())
        title->SetText(name);
    // The current fill is read before the old animation is stopped, so a bar caught at 0.4 on its
    // way to 0.8 continues from 0.4 instead of jumping. A missing bar counts as 0.
    auto fillOf = [](const dw::Ref<dw::UiImage>& bar) { return bar ? bar->fillAmount() : 0.0f; };
    StatsTweeenUpdate(BreakablePartsBar.Get(), fillOf(BreakablePartsBar),
                      static_cast<float>(maxBreakableParts) / kMaxBreakableParts);
    // The number restarts from 13 for each vehicle and counts down to its parts, while the bar
    // moves from its present fill: 10 parts gives a fill of about 0.77 and the text "10".
    StatsTweeenUpdate(BreakablePartsValueText.Get(), kMaxBreakableParts,
                      static_cast<float>(maxBreakableParts));
    // Speed is shown relative to the fastest vehicle, not in its own unit: 90 with a top speed of
    // 120 gives a fill of 0.75 and the text "75". Acceleration and handling are taken on a scale
    // of 100, so 80 fills 0.8 and reads "80".
    StatsTweeenUpdate(SpeedBar.Get(), SpeedValueText.Get(), fillOf(SpeedBar), speed / maxVehicleSpeed);
    StatsTweeenUpdate(AccelerationBar.Get(), AccelerationValueText.Get(), fillOf(AccelerationBar),
                      accelertation / 100.0f);
    StatsTweeenUpdate(HandlingBar.Get(), HandlingValueText.Get(), fillOf(HandlingBar), handling / 100.0f);
}

// Each animation targets the widget it writes, and a new one replaces the one still running there:
// quick browsing would otherwise leave two tweens writing the same bar in turn.
void VehicleSelectionView::StatsTweeenUpdate(dw::UiImage* fillerBar, float startValue, float endValue) {
    if (!fillerBar)
        return;
    dw::Tween::KillAll(*fillerBar);
    // The callback holds a Ref and resolves it at each step, because the animation runs long after
    // this method has returned.
    dw::Ref<dw::UiImage> bar = fillerBar;
    dw::Tween::Value(startValue, endValue, kStatTweenTime,
                     [bar](float value) {
                         if (dw::UiImage* b = bar.Get())
                             b->SetFillAmount(value);
                     })
        .SetDelay(kStatTweenDelay)
        .SetTarget(fillerBar);
}

void VehicleSelectionView::StatsTweeenUpdate(dw::Text* valueText, float startValue, float endValue) {
    if (!valueText)
        return;
    dw::Tween::KillAll(*valueText);
    dw::Ref<dw::Text> text = valueText;
    dw::Ref<VehicleSelectionView> self = this;
    dw::Tween::Value(startValue, endValue, kStatTweenTime,
                     [text](float value) {
                         if (dw::Text* t = text.Get())
                             t->SetText(TwoDigits(value));
                     })
        .SetDelay(kStatTweenDelay)
        .SetTarget(valueText)
        .OnComplete([self] {
            // Both the parts counter and the price counter use this overload, so the stored price
            // also follows bought vehicles, whose price is not animated. It is read when the
            // animation completes, so it belongs to the vehicle selected then.
            VehicleSelectionView* view = self.Get();
            Vehicles::Manager::VehicleManager* vehicles = view ? view->vehicleManager.Get() : nullptr;
            if (vehicles && vehicles->GetSelectedVehicle())
                view->lastVehiclePrice = vehicles->GetSelectedVehicleProperty()->price;
        });
}

void VehicleSelectionView::StatsTweeenUpdate(dw::UiImage* fillerBar, dw::Text* valeText, float startValue,
                                             float endValue) {
    if (!fillerBar && !valeText)
        return;
    // One animation writes both widgets, so a single target is enough to stop both. The bar is
    // preferred and the text stands in when there is no bar; calls for the same pair must
    // therefore keep passing the same widgets.
    dw::Object* target = fillerBar ? static_cast<dw::Object*>(fillerBar) : valeText;
    dw::Tween::KillAll(*target);
    dw::Ref<dw::UiImage> bar = fillerBar;
    dw::Ref<dw::Text> text = valeText;
    dw::Tween::Value(startValue, endValue, kStatTweenTime,
                     [bar, text](float value) {
                         if (dw::UiImage* b = bar.Get())
                             b->SetFillAmount(value);
                         if (dw::Text* t = text.Get())
                             t->SetText(TwoDigits(100.0f * value));
                     })
        .SetDelay(kStatTweenDelay)
        .SetTarget(target);
}

// Builds the list in dependent steps: clear the old references, size the control, create the
// cards, number them, hand over the boxes and initialise. Only then are the centring move and the
// drag callback set up. Clearing the vectors drops the references but does not destroy cards from
// an earlier run.
void VehicleSelectionView::InitCircularScroll() {
    isCircularContentInitialized = false;
    Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get();
    dw::CircularScrollingList* list = _vehicleCircularScrolling.Get();
    VehicleScrollContent* cardTemplate = vehicleScrollContentTemplate.Get();
    if (!vehicles || !list || !cardTemplate) {
        dw::Debug::LogError(
            "#Tegrin the vehicle list needs the vehicle manager, the list control and the card "
            "template");
        return;
    }
    const int n = vehicles->GetMaxVehiclesCount();
    listBoxes.clear();
    vehicleScrollContents.clear();
    listBoxes.reserve(static_cast<size_t>(n));
    vehicleScrollContents.reserve(static_cast<size_t>(n));

    if (auto* rect = dynamic_cast<dw::RectTransform*>(list->transform()))
        rect->SetSizeWithCurrentAnchors(0, GetCircularScrollRectWidth(n));

    std::vector<dw::ListBox*> boxes;
    for (int i = 0; i < n; ++i) {
        Vehicles::Core::Vehicle* vehicle = vehicles->GetVehicle(i);
        // Position i in the boxes and in both member vectors stands for vehicle i. CardAt and the
        // drag handling rely on this, so leaving out a vehicle here would shift every later card.
        VehicleScrollContent* card = dw::Instantiate(cardTemplate, circularScrollingHolder.Get());
        dw::ListBox* box = card->gameObject()->GetComponent<dw::ListBox>();
        const Vehicles::Core::VehicleProperty& property = vehicle->vehicleProperty;
        card->gameObject()->SetName(property.name);
        card->Init(property.name, property.IsBought, VehicleCircularContentLockSprite.Get(),
                   vehicle->renderGraphics.Get());
        listBoxes.emplace_back(box);
        vehicleScrollContents.emplace_back(card);
        boxes.push_back(box);
    }
    // Each card shows the number of its own vehicle (1 … n), which GetListBoxText_ID relies on.
    if (auto* bank = dynamic_cast<dw::IntListBank*>(list->listBank()))
        bank->SetRange(n);
    // The local vector is given away here; listBoxes keeps its own references in the same order.
    list->SetListBoxes(std::move(boxes));
    list->Initialize();

    const int inUse = vehicles->GetLastSelectedVehicleIndex();
    SetSelectedScrollContentCenter(inUse);
    if (VehicleScrollContent* card = CardAt(inUse))
        card->SetSelectedContent(true);
    // Start has already shown the view by now, so its first price animation counted from 0. From
    // here on, counting begins at a real price.
    if (vehicles->GetSelectedVehicle())
        lastVehiclePrice = vehicles->GetSelectedVehicleProperty()->price;
    dw::Ref<VehicleSelectionView> self = this;
    list->SetDragCallback([self](bool isDragging) {
        if (VehicleSelectionView* view = self.Get())
            view->OnCircularDragging(isDragging);
    });
    UpdateScrollContentOnVehicleSelect();
    // The first rest after set-up returns before reading this flag, so the following rest uses it
    // up. If the centred card is then the selected vehicle's, nothing is selected and the flag is
    // simply cleared.
    isCircularDrag = true;
    SetSelectionButtonInteractable(false);
}

void VehicleSelectionView::SetSelectedScrollContentCenter(int selectedVehicleIndex) {
    dw::Tween::DelayedCall(kListMoveDelay, [this, selectedVehicleIndex] {
        dw::CircularScrollingList* list = _vehicleCircularScrolling.Get();
        if (!list)
            return;
        // Records the box being left before the move starts, so the next rest is compared with the
        // place the list came from.
        if (dw::ListBox* centred = list->GetCenteredBox())
            lastCircularContentID = centred->listBoxID();
        list->SelectContentID(GetListBoxContentID(selectedVehicleIndex));
        // This adds its own delay, so the card is raised about one second after the set-up rather
        // than half a second.
        SetContentSiblingIndexOnUnitMove();
    }).SetTarget(this);
}

void VehicleSelectionView::SetContentSiblingIndexOnUnitMove() {
    Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get();
    if (!vehicles)
        return;
    // The index is fixed now, not when the delay ends. Browsing quickly from 3 to 4 to 5 raises
    // card 4 and then card 5, which ends on top.
    const int index = vehicles->GetSelectedVehicleIndex();
    dw::Tween::DelayedCall(kListMoveDelay, [this, index] {
        if (VehicleScrollContent* card = CardAt(index))
            card->transform()->SetAsLastSibling();
    }).SetTarget(this);
}

void VehicleSelectionView::AutoScrollToSelectedContent() {
    dw::Tween::DelayedCall(kListMoveDelay, [this] {
        dw::CircularScrollingList* list = _vehicleCircularScrolling.Get();
        Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get();
        // Here the index is read when the delay ends, so after two quick presses both pending
        // calls centre the vehicle selected last.
        if (list && vehicles)
            list->SelectContentID(GetListBoxText_ID(vehicles->GetSelectedVehicleIndex()));
    }).SetTarget(this);
}

void VehicleSelectionView::UpdateScrollContentOnVehicleBought() {
    if (!vehicleManager)
        return;
    if (VehicleScrollContent* card = CardAt(vehicleManager->GetSelectedVehicleIndex()))
        card->SetContent(true);
}

void VehicleSelectionView::UpdateScrollContentOnVehicleSelect() {
    // Clearing all cards first means no earlier marker survives, whichever card had it, and at
    // most one marker is shown afterwards.
    for (const dw::Ref<VehicleScrollContent>& card : vehicleScrollContents) {
        if (card)
            card->SetSelectedContent(false);
    }
    if (!vehicleManager)
        return;
    if (VehicleScrollContent* card = CardAt(vehicleManager->GetSelectedVehicleIndex()))
        card->SetSelectedContent(true);
}

int VehicleSelectionView::GetListBoxContentID(int index) const {
    dw::CircularScrollingList* list = _vehicleCircularScrolling.Get();
    dw::ListBox* box = list ? list->GetListBox(index) : nullptr;
    return box ? box->contentID() : -1;
}

int VehicleSelectionView::GetListBoxText_ID(int index) const {
    dw::CircularScrollingList* list = _vehicleCircularScrolling.Get();
    dw::ListBox* box = list ? list->GetListBox(index) : nullptr;
    if (!box)
        return -1;
    // The bank holds 1 to n, so a box whose content reads 4 belongs to vehicle 3. Without such a
    // bank the raw content id is returned, and -1 means that there is no box.
    if (const auto* bank = dynamic_cast<const dw::IntListBank*>(list->listBank()))
        return bank->GetListContent(box->contentID()) - 1;
    return box->contentID();
}

float VehicleSelectionView::GetCircularScrollRectWidth(int maxContent) const {
    // Grows in step with the number of cards: five cards give 733.3 units.
    return static_cast<float>(maxContent) * kCardWidth;
}

void VehicleSelectionView::UpdateCashText(float value) {
    // Starts from the last stored price, so going from a vehicle at 500 to one at 1200 counts from
    // 500 up to 1200.
    StatsTweeenUpdate(VehiclePriceText.Get(), static_cast<float>(lastVehiclePrice), value);
}

void VehicleSelectionView::SetSelectButtonText(const std::string& text) {
    if (dw::Text* label = SelectionBtnText.Get())
        label->SetText(text);
}

float VehicleSelectionView::GetCircularScrollDensity(int maxContent) const {
    return static_cast<float>(maxContent) / 4.8f;
}

VehicleScrollContent* VehicleSelectionView::CardAt(int index) const {
    // The list is empty until InitCircularScroll has run, so early callers get null here, as they
    // do for a negative index. Callers must check the result, since the stored reference can be
    // null as well.
    if (index < 0 || index >= static_cast<int>(vehicleScrollContents.size()))
        return nullptr;
    return vehicleScrollContents[static_cast<size_t>(index)].Get();
}

}  // namespace Velmora::Dentwork::View
