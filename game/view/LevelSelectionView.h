#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/generic/ManagerHandle.h"
#include "game/view/LevelScrollContent.h"
#include "game/view/LevelScrollGroupContent.h"
#include "game/view/TaskScrollContent.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

class ViewManager;

/// The level map of the Trails mode: a horizontally scrolling map of group panels carrying the
/// level entries, green progress fillers with vehicle icons, the selected level's task list, the
/// mode's name and the start control.
class LevelSelectionView : public dw::Behaviour {
public:
    /// Shows the map (refreshing the entries and gliding to the last selected level), or hides it.
    void SetViewActive(bool isActive);
    /// True while the view's object is active in the hierarchy.
    bool IsActive() const;
    /// Highlights the entry of level `index` and un-highlights all others.
    void SetScrollContentSelected(int index);
    /// Records the highest unlocked level index.
    void SetLastMaxUnlockedLevelIndex(int lastMaxUnlockedLevelIndex) {
        this->lastMaxUnlockedLevelIndex = lastMaxUnlockedLevelIndex;
    }
    /// Moves the green fillers and vehicle icon tracks to the recorded progress.
    void UpdateGreenFillerBar();
    /// The highest level index whose level is not locked; 0 when every level is locked.
    int GetLastMaxUnlockedLevelIndex() const;
    /// The highest unlocked level index as last recorded (at creation or by the level manager).
    int LastMaxUnlockedLevelIndex() const { return lastMaxUnlockedLevelIndex; }
    /// The map's last known horizontal position, 0 (left end) to 1 (right end).
    float CurrentScrollNormalizeVal() const { return currentScrollNormalizeVal; }
    /// The entry of level `index`, or null before the map is built.
    LevelScrollContent* GetLevelScrollContent(int index) const {
        return index >= 0 && static_cast<size_t>(index) < LevelScrollContents.size()
                   ? LevelScrollContents[static_cast<size_t>(index)].Get()
                   : nullptr;
    }

    /// Starts the selected level, or refuses a locked one with "Level is Locked!".
    void OnLevelStartClick();
    /// Opens the showroom and hides the map.
    void OnBackClick();
    /// Follows the map's scroll position (normalised, x used) and slides the background slower.
    void OnLevelScrollViewValueChange(glm::vec2 deltaValue);
    /// Refills the task list for the selected level.
    void OnLevelContentClick();

    /// Builds one entry per level, distributes them over the group panels and fills the task list.
    void InitLevelScrollContents();
    /// Refreshes every entry's lock state, then the highlight of the last selected level.
    void UpdateScrollLockedContents();
    /// Fills the task list with the selected level's objectives.
    void SetTaskContentHolder();
    /// Fills the task rows with `taskMessages` (no ticks), hides the rest, then slides the holder.
    void SetTaskContentHolder(const std::vector<std::string>& taskMessages);
    /// Glides the map's horizontal position from `startPosition` to `endPosition` over `duration`
    /// seconds after a 0.2 s wait.
    dw::Routine AutoScrollView(dw::Ref<dw::ScrollRect> scrollRect, float startPosition, float endPosition,
                               float duration);

    /// Caches the registry and the level manager, takes the background material and builds the map.
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        v("MainBackgroundImage", MainBackgroundImage);
        v("LevelModeNameText", LevelModeNameText);
        v("Level_Btn_NormalSprite", Level_Btn_NormalSprite);
        v("Level_Btn_SelectSprite", Level_Btn_SelectSprite);
        v("Level_Btn_LockSprite", Level_Btn_LockSprite);
        v("Level_Bg_Circle_CompletedSprite", Level_Bg_Circle_CompletedSprite);
        v("Level_Bg_Circle_LockedSprite", Level_Bg_Circle_LockedSprite);
        v("mainBgMovementTime", mainBgMovementTime);
        v("TrailsLevelScrollRect", TrailsLevelScrollRect);
        v("levelScrollContentTemplate", levelScrollContentTemplate);
        v("levelScrollGroupContents", levelScrollGroupContents);
        v("LevelTasksVerticalLayout", LevelTasksVerticalLayout);
        v("LevelTasksContentHolder", LevelTasksContentHolder);
        v("taskScrollContents", taskScrollContents);
        v.Method("OnLevelStartClick", &LevelSelectionView::OnLevelStartClick);
        v.Method("OnBackClick", &LevelSelectionView::OnBackClick);
        v.Method("OnLevelScrollViewValueChange", &LevelSelectionView::OnLevelScrollViewValueChange);
        v.Method("OnLevelContentClick", &LevelSelectionView::OnLevelContentClick);
    }

private:
    /// Both forms of the green filler walk: the running counter starts at `counter`; the first form
    /// (`placeEntries`) also moves each entry into its slot.
    void SetGreenFillers(int counter, bool placeEntries);

    dw::Ref<dw::UiImage> MainBackgroundImage;                // content: the map's background picture
    dw::Ref<dw::Text> LevelModeNameText;                     // content: the selected mode's name
    dw::Ref<dw::Sprite> Level_Btn_NormalSprite;              // content: every entry's bgNormalSprite
    dw::Ref<dw::Sprite> Level_Btn_SelectSprite;              // content: every entry's bgSelectedSprite
    dw::Ref<dw::Sprite> Level_Btn_LockSprite;                // content: every entry's lockSprite
    dw::Ref<dw::Sprite> Level_Bg_Circle_CompletedSprite;     // content: every entry's bgCircleCompletedSprite
    dw::Ref<dw::Sprite> Level_Bg_Circle_LockedSprite;        // content: every entry's bgCircleLockedSprite
    float mainBgMovementTime = 60.0f;                        // content: divisor of the background parallax
    dw::Ref<dw::ScrollRect> TrailsLevelScrollRect;           // content: the scrolling map
    dw::Ref<LevelScrollContent> levelScrollContentTemplate;  // content: the entry template
    std::vector<dw::Ref<LevelScrollGroupContent>> levelScrollGroupContents;  // content: at least one
    dw::Ref<dw::VerticalLayoutGroup> LevelTasksVerticalLayout;               // content: its spacing is read
    dw::Ref<dw::RectTransform> LevelTasksContentHolder;                  // content: slid after every refill
    std::vector<dw::Ref<TaskScrollContent>> taskScrollContents;          // content: the task rows, in order
    Generic::ManagerHandle<ViewManager> viewManager;                     // cached at creation
    Generic::ManagerHandle<Levels::Manager::LevelManager> levelManager;  // cached at creation
    dw::Ref<dw::Material> mainBackgroundMaterial;  // the background's material, taken at creation
    int32_t maxlevelsCount = 0;                    // the number of levels, copied at creation
    std::vector<dw::Ref<LevelScrollContent>> LevelScrollContents;  // element i shows level i
    int32_t lastMaxUnlockedLevelIndex = 0;                         // highest unlocked level, as last recorded
    /// Fill of a group's filler for the level of interest at position 0..4 of the group.
    std::array<float, 5> greenLineFillerValues{0.0f, 0.19f, 0.40f, 0.62f, 0.82f};
    int32_t maxLevelTask = 0;                // task rows in use after the last refill
    float currentScrollNormalizeVal = 0.0f;  // the map's last known position, 0..1
    float autoScrollDuration = 0.5f;         // seconds
    /// Target map position by last selected level index ÷ 3.
    std::array<float, 5> autoScrollConstants{0.0f, 0.45f, 0.85f, 0.85f, 1.0f};
};

}  // namespace Velmora::Dentwork::View
