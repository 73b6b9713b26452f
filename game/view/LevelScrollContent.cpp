/*
 * Presents one level entry and handles its click. Init stores the pictures, then the chain
 * SetLevelContent, SetContentLock, SetContentKnob and SetLevelRingHolder builds the basic look.
 * That look gives an unlocked entry glow and rings, so a lock refresh has to be followed by
 * SetSelectedContent, which reduces them to the selected entry. The ring rotations are made in
 * Start, while a delayed call and the enable callbacks play or pause them through the shared flag
 * ringsTurning.
 */
#include "game/view/LevelScrollContent.h"

#include <cstdio>

#include "engine/tween/Tween.h"
#include "game/levels/LevelManager.h"
#include "game/levels/TrailsMode.h"
#include "game/manager/AudioManager.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

namespace {

using Levels::Core::TrailsMode;

constexpr float kRingTurnTime = 2.0f;     // seconds per full turn of a ring
constexpr float kRingSettleDelay = 1.5f;  // seconds before the rings resume or pause
constexpr int kEntrySortingOrder = 4;     // above the map panels

void Show(dw::GameObject* go, bool shown) {
    if (go)
        go->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component. A Ref to a
// GameObject would match this template too, so callers unwrap those with Get() to reach the
// pointer overload above.
template <class C>
void Show(const dw::Ref<C>& component, bool shown) {
    if (C* c = component.Get())
        c->gameObject()->SetActive(shown);
}

void SetSprite(const dw::Ref<dw::UiImage>& image, dw::Sprite* sprite) {
    if (dw::UiImage* i = image.Get())
        i->SetSprite(sprite);
}

// The level number as the map shows it: one-based, at least two digits.
std::string LevelNumberText(int levelIndex) {
    // Sixteen characters hold any 32-bit number with its sign and terminator. Index 0 gives "01",
    // 9 gives "10" and 99 gives "100", since two digits are a minimum, not a limit.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", levelIndex + 1);
    return text;
}

// Returns an empty handle when the ring is missing. A full turn ends in the orientation it started
// from, so restarting the loop shows no jump.
dw::TweenHandle EndlessTurn(dw::UiImage* ring, float degrees) {
    if (!ring)
        return {};
    dw::Transform* t = ring->transform();
    t->SetLocalEulerAngles(glm::vec3(0.0f));
    return dw::Tween::LocalRotate(*t, glm::vec3(0.0f, 0.0f, degrees), kRingTurnTime,
                                  dw::RotateMode::Beyond360)
        .SetLoops(dw::kEndlessLoops, dw::LoopType::Restart);
}

}  // namespace

void LevelScrollContent::Init(int levelIndex, const std::string& levelName, bool isLocked,
                              TrailsMode trailsMode, dw::Sprite* bgNormalSprite, dw::Sprite* bgSelectedSprite,
                              dw::Sprite* lockSprite, dw::Sprite* bgCircleCompletedSprite,
                              dw::Sprite* bgCircleLockedSprite) {
    // Everything is stored before the switch because SetLevelContent reads the stored mode and,
    // further down the chain, SetContentKnob reads the stored pictures.
    this->levelIndex = levelIndex;
    this->levelName = levelName;
    this->trailsMode = trailsMode;
    this->bgNormalSprite = bgNormalSprite;
    this->bgSelectedSprite = bgSelectedSprite;
    this->lockSprite = lockSprite;
    this->bgCircleCompletedSprite = bgCircleCompletedSprite;
    this->bgCircleLockedSprite = bgCircleLockedSprite;
    this->isLocked = isLocked;
    switch (trailsMode) {
        case TrailsMode::Challenge:
            SetLevelContent(levelIndex, "CHALLENGE", isLocked, TrailsMode::Challenge);
            break;
        case TrailsMode::Bonus:
            SetLevelContent(levelIndex, "BONUS!", isLocked, TrailsMode::Bonus);
            break;
        case TrailsMode::TrailTrack:
            SetLevelContent(levelIndex, "Trail Track", isLocked, TrailsMode::TrailTrack);
            break;
        case TrailsMode::None:
            break;  // keeps the template's look until the next lock refresh
    }
}

// Here levelIndex only feeds the number text; the member that OnContentClick uses is set by Init
// alone.
void LevelScrollContent::SetLevelContent(int levelIndex, const std::string& levelTittle, bool isLocked,
                                         TrailsMode trailsMode) {
    if (dw::Text* text = LevelText.Get())
        text->SetText(LevelNumberText(levelIndex));
    SetContentLock(isLocked, this->trailsMode);
    // The number circle stays in view on creation even for challenge and bonus entries; the map's
    // first lock refresh swaps it for their label.
    Show(LevelNumberContainer, !this->isLocked);
    Show(GlowScopeImage, !this->isLocked);
    this->trailsMode = trailsMode;
    if (trailsMode == TrailsMode::Challenge) {
        if (dw::Text* title = challengeLevelTittleText.Get())
            title->SetText(levelTittle);
    } else if (trailsMode == TrailsMode::Bonus) {
        if (dw::Text* title = bonusLevelTittleText.Get())
            title->SetText(levelTittle);
    }
}

// The mode passed in picks the container and is not stored. The three cases with a container show
// exactly one of the three and switch that one's own lock image: a locked bonus level shows the
// bonus container with its lock and hides the number circle and the challenge container. None
// leaves the containers alone, yet the knob still follows the lock.
void LevelScrollContent::SetContentLock(bool isLocked, TrailsMode trailsMode) {
    this->isLocked = isLocked;
    switch (trailsMode) {
        case TrailsMode::TrailTrack:
            Show(LevelNumberContainer, true);
            Show(challengeLevelContainer.Get(), false);
            Show(bonusLevelContainer.Get(), false);
            Show(LevelLockImage, isLocked);
            break;
        case TrailsMode::Challenge:
            Show(LevelNumberContainer, false);
            Show(challengeLevelContainer.Get(), true);
            Show(bonusLevelContainer.Get(), false);
            Show(challegeLevelLockImage, isLocked);
            break;
        case TrailsMode::Bonus:
            Show(LevelNumberContainer, false);
            Show(challengeLevelContainer.Get(), false);
            Show(bonusLevelContainer.Get(), true);
            Show(bonusLevelLockImage, isLocked);
            break;
        case TrailsMode::None:
            break;
    }
    SetContentKnob(isLocked);
}

// Sets the look from the lock alone, without regard to selection. An unlocked entry comes out with
// its glow on and its rings shown, so callers that care about selection must override both
// afterwards.
void LevelScrollContent::SetContentKnob(bool isLocked) {
    SetSprite(LevelKnobImage, isLocked ? lockSprite.Get() : bgNormalSprite.Get());
    SetSprite(LevelNumberContainer, isLocked ? bgCircleLockedSprite.Get() : bgCircleCompletedSprite.Get());
    Show(LevelText, !isLocked);
    Show(GlowScopeImage, !isLocked);
    SetLevelRingHolder(!isLocked);
}

// The selection matters only for an unlocked entry; a locked one keeps the lock picture on its
// knob even when selected.
void LevelScrollContent::SetContentKnob(bool isLocked, bool isLastSelected) {
    SetContentKnob(isLocked);
    if (!isLocked)
        SetSprite(LevelKnobImage, isLastSelected ? bgSelectedSprite.Get() : bgNormalSprite.Get());
}

// Reapplies the lock look first, then overrides the glow, circle and rings, so the order matters.
// The selected entry takes bgCircleLockedSprite whether or not it is locked, and the others take
// the completed circle. A locked, selected entry thus has the lock knob, a glow and no number.
void LevelScrollContent::SetSelectedContent(bool isLastSelected) {
    SetContentKnob(isLocked, isLastSelected);
    Show(GlowScopeImage, isLastSelected);
    SetSprite(LevelNumberContainer,
              isLastSelected ? bgCircleLockedSprite.Get() : bgCircleCompletedSprite.Get());
    // Selection does not bring up the rings of a challenge entry. SetContentKnob has just shown
    // them if it is unlocked, so they are hidden again here.
    if (trailsMode == TrailsMode::Challenge)
        Show(levelRingHolder.Get(), false);
    else
        SetLevelRingHolder(isLastSelected);
}

// Visibility and scale change at once, the turning only after the delay. Each call schedules its
// own update and cancels none: selecting an entry runs this once from SetContentKnob and, outside
// challenge mode, again from SetSelectedContent. The last update to run decides ringsTurning.
void LevelScrollContent::SetLevelRingHolder(bool isActive) {
    Show(levelRingHolder.Get(), isActive);
    if (dw::UiImage* circle = LevelNumberContainer.Get())
        circle->transform()->SetLocalScale(glm::vec3(isActive ? popedSize : 1.0f));
    // The callback holds a Ref instead of a bare this because the entry may be gone when the delay
    // ends.
    dw::Ref<LevelScrollContent> self(this);
    dw::Tween::DelayedCall(kRingSettleDelay, [self, isActive] {
        LevelScrollContent* entry = self.Get();
        if (!entry)
            return;
        // The flag is stored even if the entry is disabled by now. The rings then stay paused, and
        // OnEnable starts them when the map returns.
        entry->ringsTurning = isActive;
        entry->TurnRings(isActive && entry->IsActiveAndEnabled());
    });
}

void LevelScrollContent::TurnRings(bool turn) {
    if (turn) {
        clockWiseTween.Play();
        antiClockWiseTween.Play();
    } else {
        clockWiseTween.Pause();
        antiClockWiseTween.Pause();
    }
}

void LevelScrollContent::OnEnable() {
    if (ringsTurning)
        TurnRings(true);
}

// Leaves ringsTurning untouched, so OnEnable knows whether to resume.
void LevelScrollContent::OnDisable() {
    TurnRings(false);
}

void LevelScrollContent::InitCanvasComponent() {
    canvas = gameObject()->GetComponent<dw::Canvas>();
    if (dw::Canvas* c = canvas.Get()) {
        c->SetOverrideSorting(true);
        c->SetSortingOrder(kEntrySortingOrder);
    }
}

// Locked levels are selected and highlighted as well, so their tasks can be listed;
// LevelSelectionView::OnLevelStartClick is what refuses to start them. The selection is stored
// first because the map's own click listener reads it afterwards to refill the task list.
void LevelScrollContent::OnContentClick() {
    if (Levels::Manager::LevelManager* levels = Levels::Manager::LevelManager::Instance())
        levels->SetSelectedLevelIndex(levelIndex);
    ViewManager* views = ViewManager::Instance();
    if (LevelSelectionView* map = views ? views->levelSelectionView() : nullptr)
        map->SetScrollContentSelected(levelIndex);
    Manager::AudioManager* audio = Manager::AudioManager::Instance();
    if (isLocked) {
        if (AlertsPopPanelView* alert = views ? views->alertsPopPanelView() : nullptr)
            alert->SetViewActive("LOCKED!!");
        if (audio)
            audio->PlayAlertPanel_Error_Sound();
    } else if (audio) {
        audio->PlayButtonClickSound();
    }
}

// Both handles are empty until this has run. The opposite signs make the rings turn against each
// other at the same speed.
void LevelScrollContent::Start() {
    InitCanvasComponent();
    clockWiseTween = EndlessTurn(RingClockWiseImage.Get(), 360.0f);
    antiClockWiseTween = EndlessTurn(RingAntiClockWiseImage.Get(), -360.0f);
}

}  // namespace Velmora::Dentwork::View
