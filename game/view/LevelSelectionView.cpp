/*
 * Builds the level map once in Awake and brings it up to date with the level manager whenever it
 * is shown. Building creates one entry per level, moves each into its panel slot and sets the
 * progress fillers. Showing refreshes the locks, then the highlight, the task list and the mode
 * name, and finally glides to the last selected level. Clicking an entry changes the selection in
 * the manager, from which the task list and the start control then read it. The level count copied
 * in Awake bounds the loops over the entries.
 */
#include "game/view/LevelSelectionView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/levels/LevelManager.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/view/AlertsPopPanelView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/PanelSupport.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kAutoScrollWait = 0.2f;      // seconds before the map starts to glide
constexpr float kTrackRefreshDelay = 0.15f;  // seconds after the fillers are set at creation
constexpr float kTaskHolderDelay = 0.25f;    // lets the layout resize the holder to the active rows
constexpr float kTaskHolderSlideTime = 0.5f;

// An element of a fixed table; an index beyond either end takes the nearest element.
template <size_t N>
float Clamped(const std::array<float, N>& table, int index) {
    // With five elements, index 7 takes element 4 and index -2 takes element 0.
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// Puts a UI object at a world position through its anchored position, which is what the UI pass
// keeps; a plain Transform move of a freshly copied rectangle does not survive the next pass.
void PlaceAt(dw::Transform& transform, const glm::vec3& world) {
    auto* rect = dynamic_cast<dw::RectTransform*>(&transform);
    if (!rect) {
        transform.SetPosition(world);
        return;
    }
    // Brings the rectangle up to date so that the local position read below is current.
    rect->Apply();
    const glm::vec3 local = rect->parent() ? rect->parent()->InverseTransformPoint(world) : world;
    // Shifts the anchored position by the distance still missing in the parent's space, so anchors
    // and pivot need not be known. With anchored x 10, local x -40 and a target of 60, the shift
    // is 100 and the new anchored x is 110. Depth is dropped.
    rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(local - rect->localPosition()));
}

}  // namespace

void LevelSelectionView::Awake() {
    viewManager = ViewManager::Instance();
    levelManager = Levels::Manager::LevelManager::Instance();
    if (dw::UiImage* background = MainBackgroundImage.Get())
        mainBackgroundMaterial = background->material();
    if (!levelManager) {
        dw::Debug::LogError("#Tegrin LevelSelectionView found no level manager; the level map stays empty");
        return;
    }
    // Must precede the build, which creates this many entries.
    maxlevelsCount = levelManager->GetMaxLevelCount();
    InitLevelScrollContents();
    SetTaskContentHolder();
}

void LevelSelectionView::SetViewActive(bool isActive) {
    if (!isActive) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);  // the first activation builds the map (Awake)
    if (ViewManager* views = viewManager.Get()) {
        if (ModeSelectionView* modes = views->modeSelectionView())
            modes->SetViewActive(false);
    }
    // Read only after the activation above, because on the first showing Awake is what fills this
    // handle.
    Levels::Manager::LevelManager* levels = levelManager.Get();
    if (!levels)
        return;
    UpdateScrollLockedContents();
    // The selection may have moved while the map was hidden (a finished level selects the next):
    // list the tasks of the level the map now shows as selected.
    SetTaskContentHolder();
    if (dw::Text* modeName = LevelModeNameText.Get())
        modeName->SetText(levels->GetSelectedLevelModeName());
    // Integer division gives three levels one target: 0 to 2 go to 0.0, 3 to 5 to 0.45, 6 to 11 to
    // 0.85, and 12 onwards to 1.0, where Clamped holds every later level.
    const float target = Clamped(autoScrollConstants, levels->GetLastSelectedLevelIndex() / 3);
    StartRoutine(
        AutoScrollView(TrailsLevelScrollRect, currentScrollNormalizeVal, target, autoScrollDuration));
}

bool LevelSelectionView::IsActive() const {
    return gameObject()->activeInHierarchy();
}

void LevelSelectionView::SetScrollContentSelected(int index) {
    // The smaller count keeps the loop harmless when the map was not built and the list is empty.
    // An index that matches no entry, such as -1, removes every highlight.
    const int count = std::min(maxlevelsCount, static_cast<int32_t>(LevelScrollContents.size()));
    for (int i = 0; i < count; ++i) {
        if (LevelScrollContent* entry = LevelScrollContents[static_cast<size_t>(i)].Get())
            entry->SetSelectedContent(i == index);
    }
}

// Works from the recorded level, so a new value has to be set through SetLastMaxUnlockedLevelIndex
// first. The entries stay in their slots.
void LevelSelectionView::UpdateGreenFillerBar() {
    SetGreenFillers(lastMaxUnlockedLevelIndex, false);
}

// Searches from the top, so gaps do not matter: with levels 0, 1 and 3 unlocked the result is 3. A
// result of 0 does not prove that level 0 is unlocked, as it also stands for no manager and for no
// unlocked level.
int LevelSelectionView::GetLastMaxUnlockedLevelIndex() const {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    if (!levels)
        return 0;
    for (int i = maxlevelsCount - 1; i >= 0; --i) {
        if (!levels->GetLevel(i)->levelProperty.IsLocked)
            return i;
    }
    return 0;
}

void LevelSelectionView::OnLevelStartClick() {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    if (!levels)
        return;
    Levels::Core::Level* level = levels->GetSelectedLevel();
    // A refusal leaves the map open and the selection unchanged, so the player can pick another
    // level.
    if (level->levelProperty.IsLocked) {
        ViewManager* views = viewManager.Get();
        if (AlertsPopPanelView* alert = views ? views->alertsPopPanelView() : nullptr)
            alert->SetViewActive("Level is Locked!");
        if (Manager::GameManager* game = Manager::GameManager::Instance())
            game->DoViberationEffect();
        if (Manager::AudioManager* audio = Manager::AudioManager::Instance())
            audio->PlayAlertPanel_Error_Sound();
        return;
    }
    const int index = level->levelProperty.levelIndex;
    levels->SetLastSelectedLevel();
    SetViewActive(false);
    levels->LoadLevel(index);
    PanelSupport::PlayClick();
}

void LevelSelectionView::OnBackClick() {
    // The cached handle is filled in Awake; if it is empty, the registry is looked up directly.
    ViewManager* views = viewManager ? viewManager.Get() : ViewManager::Instance();
    if (VehicleSelectionView* showroom = views ? views->vehicleSelectionView() : nullptr)
        showroom->SetViewActive(true);
    // After a run the chase camera is still on: the showroom needs its own camera back.
    if (Manager::GameManager* game = Manager::GameManager::Instance())
        game->SetShowRoomCamera();
    SetViewActive(false);
    PanelSupport::PlayClick();
}

void LevelSelectionView::OnLevelScrollViewValueChange(glm::vec2 deltaValue) {
    // Also the starting point of the next glide. With the default divisor of 60, a scroll position
    // of 0.6 shifts the texture by 0.01, and the full width by about 0.017.
    currentScrollNormalizeVal = deltaValue.x;
    // A divisor of 0 would throw the texture to infinity: the background then stands still.
    if (dw::Material* material = mainBackgroundMaterial.Get(); material && mainBgMovementTime != 0.0f)
        material->SetTextureOffset("_MainTex", glm::vec2(deltaValue.x / mainBgMovementTime, 0.0f));
}

void LevelSelectionView::OnLevelContentClick() {
    SetTaskContentHolder();
}

// Needs maxlevelsCount and levelManager, both set in Awake. Without a first panel or a template it
// stops before creating anything, leaving the entry list empty.
void LevelSelectionView::InitLevelScrollContents() {
    LevelScrollGroupContent* firstGroup =
        levelScrollGroupContents.empty() ? nullptr : levelScrollGroupContents.front().Get();
    LevelScrollContent* entryTemplate = levelScrollContentTemplate.Get();
    if (!firstGroup || !entryTemplate) {
        dw::Debug::LogError(
            "#Tegrin LevelSelectionView needs a group panel and an entry template; "
            "the level map stays empty");
        return;
    }
    // Slot positions are read below: bring the map's freshly loaded rectangles up to date first.
    if (auto* rect = dynamic_cast<dw::RectTransform*>(transform()))
        rect->Apply();
    LevelScrollContents.clear();
    LevelScrollContents.reserve(static_cast<size_t>(maxlevelsCount));
    dw::Ref<LevelSelectionView> self(this);
    for (int i = 0; i < maxlevelsCount; ++i) {
        // Every copy starts under the first panel; SetGreenFillers moves it to its own panel after
        // the loop.
        dw::GameObject* copy = dw::Instantiate(entryTemplate->gameObject(), firstGroup->transform());
        copy->SetName(std::to_string(i));
        LevelScrollContent* entry = copy->GetComponent<LevelScrollContent>();
        const Levels::Core::LevelProperty& property = levelManager->GetLevel(i)->levelProperty;
        // Each entry is created as unlocked; the real lock state arrives with
        // UpdateScrollLockedContents when the map is shown. A click selects property.levelIndex,
        // while highlighting compares the position i in the list, so the two must agree.
        entry->Init(property.levelIndex, property.name, false, levelManager->GetTrailMode(i),
                    Level_Btn_NormalSprite.Get(), Level_Btn_SelectSprite.Get(), Level_Btn_LockSprite.Get(),
                    Level_Bg_Circle_CompletedSprite.Get(), Level_Bg_Circle_LockedSprite.Get());
        // Runs after the entry's own persistent click handler, which has just selected the level.
        if (dw::Button* button = entry->LevelButton()) {
            button->onClick().AddListener(
                [self] {
                    if (LevelSelectionView* view = self.Get())
                        view->SetTaskContentHolder();
                },
                this);
        }
        LevelScrollContents.emplace_back(entry);
        // Levels are visited in ascending order, so the last write leaves the highest unlocked
        // index.
        if (!property.IsLocked)
            lastMaxUnlockedLevelIndex = i;
    }
    // Comes after the loop because it also places the entries just created. Progress starts from
    // the last selected level here, not from the highest unlocked one.
    SetGreenFillers(levelManager->GetLastSelectedLevelIndex(), true);
    dw::Tween::DelayedCall(kTrackRefreshDelay, [self] {
        LevelSelectionView* view = self.Get();
        if (!view)
            return;
        for (const auto& groupRef : view->levelScrollGroupContents) {
            LevelScrollGroupContent* group = groupRef.Get();
            // Tracks that SetGreenFillers switched off are skipped.
            if (group && group->IsTrackSplineActive())
                group->GetVehicleIconSplineTrack()->Refresh();
        }
    });
}

// Walks the panels while r holds the progress position relative to the current panel. With five
// slots per panel and both counter and last selected level at 7, panel 0 sees r = 7 and is filled
// to 1.0 with its icon track off. Panel 1 sees r = 2, turns its track on and fills to 0.40. Panel
// 2 starts at level 10, past the last selected level, so its filler and track are left as they
// were.
void LevelSelectionView::SetGreenFillers(int counter, bool placeEntries) {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    if (!levels)
        return;
    const int lastSelected = levels->GetLastSelectedLevelIndex();
    int r = counter;
    for (size_t g = 0; g < levelScrollGroupContents.size(); ++g) {
        LevelScrollGroupContent* group = levelScrollGroupContents[g].Get();
        if (!group)
            continue;
        const int n = group->GetMaxContentCount();
        for (int k = 0; k < n; ++k) {
            // Assumes that all panels have the same number of slots: with five each, slot 2 of
            // panel 1 is level 7.
            const int x = static_cast<int>(g) * n + k;
            if (x >= maxlevelsCount)
                continue;
            // Placement precedes the check against the last selected level, so entries beyond the
            // player's progress get their slots too.
            if (placeEntries && static_cast<size_t>(x) < LevelScrollContents.size()) {
                if (LevelScrollContent* entry = LevelScrollContents[static_cast<size_t>(x)].Get()) {
                    // The parent has to change first, because PlaceAt converts the slot's world
                    // position into the space of the current parent.
                    entry->transform()->SetParent(group->transform(), true);
                    PlaceAt(*entry->transform(), group->GetContentPosition(k));
                }
            }
            if (x >= lastSelected)
                continue;
            // r is the same for all slots of a panel, so repeated passes write the same values. A
            // negative r, meaning progress ends before this panel, takes the first fill value,
            // 0.0.
            if (r < n) {
                group->SetSplineTrackActive(true);
                group->SetGreenFillerBar(Clamped(greenLineFillerValues, r));
            } else {
                group->SetSplineTrackActive(false);
                group->SetGreenFillerBar(1.0f);
            }
        }
        r -= n;
    }
}

// Locks come before the highlight: SetContentLock stores the lock flag that SetSelectedContent
// reads, and it gives every unlocked entry a glow that the highlight pass must take away again.
void LevelSelectionView::UpdateScrollLockedContents() {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    if (!levels)
        return;
    const int count = std::min(maxlevelsCount, static_cast<int32_t>(LevelScrollContents.size()));
    for (int i = 0; i < count; ++i) {
        if (LevelScrollContent* entry = LevelScrollContents[static_cast<size_t>(i)].Get())
            entry->SetContentLock(levels->GetLevel(i)->levelProperty.IsLocked, levels->GetTrailMode(i));
    }
    SetScrollContentSelected(levels->GetLastSelectedLevelIndex());
}

void LevelSelectionView::SetTaskContentHolder() {
    if (Levels::Manager::LevelManager* levels = levelManager.Get())
        SetTaskContentHolder(levels->GetSelectedTrailModeObjectiveMessages());
}

// Three messages and five rows fill rows 0 to 2 and hide rows 3 and 4. Messages beyond the
// available rows are not shown, though maxLevelTask still counts them.
void LevelSelectionView::SetTaskContentHolder(const std::vector<std::string>& taskMessages) {
    maxLevelTask = static_cast<int32_t>(taskMessages.size());
    for (size_t i = 0; i < taskScrollContents.size(); ++i) {
        TaskScrollContent* row = taskScrollContents[i].Get();
        if (!row)
            continue;
        if (static_cast<int>(i) < maxLevelTask) {
            row->gameObject()->SetActive(true);
            row->SetContent(taskMessages[i], false);
        } else {
            row->gameObject()->SetActive(false);
        }
    }
    dw::Ref<LevelSelectionView> self(this);
    dw::Tween::DelayedCall(kTaskHolderDelay, [self] {
        LevelSelectionView* view = self.Get();
        dw::RectTransform* holder = view ? view->LevelTasksContentHolder.Get() : nullptr;
        if (!holder)
            return;
        dw::VerticalLayoutGroup* layout = view->LevelTasksVerticalLayout.Get();
        const float spacing = layout ? layout->spacing() : 0.0f;
        // Position and size are read inside the callback, after the delay, so they reflect the
        // rows now in use.
        const glm::vec3 from = holder->anchoredPosition3D();
        // The target depends on the holder's height, not on its present y, so repeated refills do
        // not add up. A height of 245 with a spacing of 15 gives 237.5, cut to 237.
        const float y = std::trunc(holder->rect().size.y - 0.5f * spacing);
        dw::UiTweens::AnchorPos3D(*holder, glm::vec3(from.x, y, from.z), kTaskHolderSlideTime);
    });
}

// The arguments are taken by value because they must outlive the caller's statement while the
// routine is suspended. The duration must be above zero, since each frame's time is divided by it.
dw::Routine LevelSelectionView::AutoScrollView(dw::Ref<dw::ScrollRect> scrollRect, float startPosition,
                                               float endPosition, float duration) {
    co_await dw::Seconds(kAutoScrollWait);
    float t = 0.0f;
    // Time is added before the position is set, and the loop ends only once t has passed 1. The
    // capped last step therefore lands exactly on endPosition. At 0.02 seconds per frame and a
    // duration of 0.5, each step adds 0.04.
    while (t <= 1.0f) {
        t += dw::Time::deltaTime() / duration;
        if (dw::ScrollRect* scroll = scrollRect.Get())
            scroll->SetHorizontalNormalizedPosition(startPosition +
                                                    (endPosition - startPosition) * std::min(t, 1.0f));
        co_await dw::NextFrame();
    }
    // Makes the next glide start from here, whether or not the scroll callback reported the final
    // position.
    currentScrollNormalizeVal = endPosition;
}

}  // namespace Velmora::Dentwork::View
