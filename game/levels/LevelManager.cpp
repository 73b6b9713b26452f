/*
 * Merges saved progress into the level catalogue at start, tracks the chosen level and writes
 * progress back when it changes. Two selections exist side by side: selectedLevelIndex is the
 * choice on the map, while selectedLevel points at the entry loaded for play. LoadLevel sets both,
 * whereas SetSelectedLevel and SetNextLevelUnlock each move only one. Lock states live in the
 * catalogue and enter the record on saving, so a change must reach the catalogue before SaveData
 * runs.
 */
#include "game/levels/LevelManager.h"

#include <cmath>
#include <functional>

#include "engine/core/Debug.h"
#include "game/generic/CatalogueProgressMerge.h"
#include "game/manager/GameManager.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/LevelSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::Levels::Manager {

namespace {

// The member pointers tell the merge where the record keeps its list and where each list entry
// keeps its lock flag.
const Generic::CatalogueProgressMerge<Core::LevelsMetaDataWrapper, Core::LevelMetaData> kProgress{
    &Core::LevelsMetaDataWrapper::levelMetaDatas, &Core::LevelMetaData::IsLocked, false};

// Returns null, after logging, when either the view manager or its level view is absent; callers
// must check the result.
View::LevelSelectionView* LevelView() {
    View::ViewManager* views = View::ViewManager::Instance();
    View::LevelSelectionView* view = views ? views->levelSelectionView() : nullptr;
    if (!view)
        dw::Debug::LogError("#Tegrin No level view registered; the level map is not updated");
    return view;
}

}  // namespace

void LevelManager::InternalInit() {
    Init();
}

void LevelManager::Init() {
    // The count has to be set before LoadData, which passes it to the merge as the catalogue's
    // length.
    maxLevelsCount = static_cast<int32_t>(levels.size());
    LoadData();
    // Both values start from the restored record, so right after Init the map selection equals the
    // last level.
    selectedLevelIndex = levelsMetaDataWrapper.lastSelectedIndex;
    lastSelected = levelsMetaDataWrapper.lastSelectedIndex;
}

void LevelManager::LoadData() {
    isLevelSavedFileExsist = kProgress.Load(fileName, levelsMetaDataWrapper, maxLevelsCount,
                                            std::bind_front(&LevelManager::LockFlag, this));
}

void LevelManager::SaveData() {
    kProgress.Save(fileName, levelsMetaDataWrapper, maxLevelsCount,
                   std::bind_front(&LevelManager::LockFlag, this), &isLevelSavedFileExsist);
}

// Returns a reference so that the merge can read and write the catalogue's own flag. The index is
// not range-checked here, unlike in GetLevel.
bool& LevelManager::LockFlag(int index) {
    return levels[static_cast<size_t>(index)].levelProperty.IsLocked;
}

Core::Level* LevelManager::GetLevel(int index) {
    return &levels.at(static_cast<size_t>(index));  // a negative number wraps and is refused too
}

Core::LevelProperty* LevelManager::GetLevelProperty(int index) {
    return &GetLevel(index)->levelProperty;
}

Core::TrailModeLevel* LevelManager::GetTrailModeLevel(int index) {
    return &GetLevelProperty(index)->trailModeLevel;
}

Core::TrailsMode LevelManager::GetTrailMode(int index) {
    return GetTrailModeLevel(index)->trailsMode;
}

bool LevelManager::IsTrailModeChallengeLevel(int index) {
    return GetTrailModeLevel(index)->IsChallengeMode();
}

bool LevelManager::IsTrailModeBonusLevel(int index) {
    return GetTrailModeLevel(index)->IsBonuseMode();
}

Core::Level* LevelManager::GetSelectedLevel() {
    return GetLevel(selectedLevelIndex);
}

Core::LevelProperty* LevelManager::GetSelectedLevelProperty(int) {
    return GetLevelProperty(selectedLevelIndex);
}

Core::TrailModeLevel* LevelManager::GetSelectedTrailModeLevel() {
    return GetTrailModeLevel(selectedLevelIndex);
}

// Looks at the level loaded for play, not the one on the map. With maxLevelReward at 200, a
// levelBonus of 350 gives 350, while 0 or no loaded level gives 200.
int LevelManager::GetSelectedLevelBonus() const {
    const int32_t bonus = selectedLevel ? selectedLevel->levelProperty.levelBonus : 0;
    return bonus > 0 ? bonus : maxLevelReward;
}

Core::TrailsMode LevelManager::GetSelectedTrailMode() {
    return GetTrailMode(selectedLevelIndex);
}

std::vector<Core::TrailModeLevel::TrailObjective>* LevelManager::GetSelectedTrailModeObjectives() {
    return &GetSelectedTrailModeLevel()->trailObjectives;
}

bool LevelManager::IsSelectedTrailModeChallengeLevel() {
    return IsTrailModeChallengeLevel(selectedLevelIndex);
}

bool LevelManager::IsSelectedTrailModeBonusLevel() {
    return IsTrailModeBonusLevel(selectedLevelIndex);
}

std::vector<std::string> LevelManager::GetSelectedTrailModeObjectiveMessages() {
    std::vector<std::string> messages;
    for (const Core::TrailModeLevel::TrailObjective& objective : *GetSelectedTrailModeObjectives())
        messages.push_back(objective.message);
    return messages;
}

// Leaves selectedLevelIndex alone, so the map selection and the level loaded for play can differ
// after this call.
void LevelManager::SetSelectedLevel(int index) {
    selectedLevel = GetLevel(index);
}

Core::LevelPatchComponent* LevelManager::GetSelectedLevelPatchComponent() {
    return selectedLevel ? selectedLevel->levelPatchComponent.Get() : nullptr;
}

dw::GameObject* LevelManager::GetSelectedLevelPatchObj() {
    Core::LevelPatchComponent* patch = GetSelectedLevelPatchComponent();
    return patch ? patch->gameObject() : nullptr;
}

bool LevelManager::IsLastSelectedLevel() {
    return selectedLevelIndex == lastSelected;
}

void LevelManager::SetLastSelectedLevel(int lastSelected) {
    this->lastSelected = lastSelected;
    // The record must hold the new number before SaveData, since the record is what gets written
    // and then read back.
    levelsMetaDataWrapper.lastSelectedIndex = lastSelected;
    SaveData();
}

void LevelManager::SetLastSelectedLevel() {
    SetLastSelectedLevel(selectedLevelIndex);
}

void LevelManager::SetNextLevelUnlock() {
    // With 3 levels, selection 1 gives next = 2, which is unlocked; selection 2 gives 3, which is
    // past the end, and nothing changes.
    const int next = selectedLevelIndex + 1;
    if (next >= maxLevelsCount)
        return;  // the last level: there is nothing to unlock
    Core::LevelProperty* property = GetLevelProperty(next);
    // A level that is already open only moves the selection in memory; neither the file nor the
    // view is touched.
    if (!property->IsLocked) {
        dw::Debug::Log("#Tegrin Level is already Unlocked!!");
        selectedLevelIndex = next;
        lastSelected = next;
        return;
    }
    // Clearing the flag in the catalogue first is what gets the unlock into the file, because
    // SaveData copies the lock states from there.
    property->IsLocked = false;
    View::LevelSelectionView* levelView = LevelView();
    // A missing view skips only the display updates; the unlock is still saved.
    if (levelView)
        levelView->SetLastMaxUnlockedLevelIndex(next);
    selectedLevelIndex = next;
    lastSelected = next;
    levelsMetaDataWrapper.lastSelectedIndex = next;
    SaveData();
    if (levelView)
        levelView->UpdateGreenFillerBar();
}

void LevelManager::LoadLevel(int index) {
    Core::Level* level = GetLevel(index);  // refuses a bad number before anything changes
    // Both selections are set before LoadGamePlay, so the game manager finds the new level in
    // either. They stay set even if there is no game manager.
    selectedLevelIndex = index;
    selectedLevel = level;
    if (Dentwork::Manager::GameManager* game = Dentwork::Manager::GameManager::Instance())
        game->LoadGamePlay();
    else
        dw::Debug::LogError("#Tegrin No game manager; level " + std::to_string(index) + " cannot be played");
}

std::string LevelManager::GetSelectedLevelModeName() {
    switch (selectedLevelMode) {
        case Core::LevelMode::Derby:
            return "DERBY";
        case Core::LevelMode::Arena:
            return "ARENA";
        // LevelMode::None, the value before a mode is chosen, also ends up here.
        default:
            return "TRAILS";
    }
}

int LevelManager::RequiredDamageParts(float damagePercentage, int maxDamageableParts) {
    const float share = damagePercentage / 100.0f;
    const float parts = share * static_cast<float>(maxDamageableParts);
    // Rounding down means a part counts only when whole: 50 percent of 7 parts is 3.5 and gives 3,
    // and 1 percent of 50 is 0.5 and gives 0.
    return static_cast<int>(std::floor(parts));
}

void LevelManager::SetLevelMaxRequiredDamageParts(int index) {
    Core::Level* level = GetLevel(index);
    Vehicles::Manager::VehicleManager* vehicles = Vehicles::Manager::VehicleManager::Instance();
    Vehicles::Core::VehicleConfiguration* configuration =
        vehicles ? vehicles->GetSelectedVehicleConfiguration() : nullptr;
    // Without a configuration there is no part count to take a share of, so the level keeps its
    // previous value.
    if (!configuration) {
        dw::Debug::LogError("#Tegrin No selected vehicle configuration; level " + std::to_string(index) +
                            " keeps its parts to crush");
        return;
    }
    // The result is stored in the catalogue entry and depends on the vehicle selected now, so it
    // must be computed again after a vehicle change. A level without a segment template has a
    // share of 0 and so gets 0 parts.
    level->levelProperty.trailModeLevel.SetMaxCrashPartsVehicles(
        RequiredDamageParts(level->GetRequiredDamagePercentage(), configuration->maxDamageableParts));
}

void LevelManager::OnValidate() {
    if (!isEditorValidate)
        return;
    // Overwrites any levelIndex typed in by hand, so that the stored number matches the position
    // GetLevel uses.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i].levelProperty.levelIndex = static_cast<int32_t>(i);
}

}  // namespace Velmora::Dentwork::Levels::Manager
