#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/generic/Singleton.h"
#include "game/levels/Level.h"
#include "game/levels/LevelMode.h"
#include "game/levels/LevelPatchComponent.h"
#include "game/levels/LevelsMetaDataWrapper.h"
#include "game/levels/TrailModeLevel.h"
#include "game/levels/TrailsMode.h"

namespace Velmora::Dentwork::Levels::Manager {

/// Owns the level catalogue and the level progress file "Dentwork_LevelsData.dat"; keeps the chosen
/// mode, the level selected on the map and the last level started or reached; unlocks the next level
/// and starts a level through the game manager. Level numbers are catalogue positions and must lie in
/// 0 .. GetMaxLevelCount()-1 (a number outside throws std::out_of_range). Returned records point into
/// the catalogue, which lives as long as the manager.
class LevelManager : public Generic::Singleton<LevelManager> {
public:
    /// Falls from the track that a Challenge level forgives.
    int MaxChallengeLevelFreeFall() const { return maxChallengeLevelFreeFall; }

    /// Counts the catalogue, reads or builds the progress and restores the selection.
    void Init();
    /// Reads the progress file into a fresh record and merges it with the catalogue (a stored list
    /// of another length is fitted to the catalogue, an unreadable file leaves the catalogue's
    /// states in force and is kept as "<name>.corrupt", a selection outside the catalogue is 0).
    void LoadData();
    /// Copies the catalogue's lock states into the record, writes the file and reads it back.
    void SaveData();

    /// Catalogue entry `index`.
    Core::Level* GetLevel(int index);
    /// The description of level `index`.
    Core::LevelProperty* GetLevelProperty(int index);
    /// The trail description of level `index`.
    Core::TrailModeLevel* GetTrailModeLevel(int index);
    /// The kind of trail of level `index`.
    Core::TrailsMode GetTrailMode(int index);
    /// True when level `index` is a Challenge trail.
    bool IsTrailModeChallengeLevel(int index);
    /// True when level `index` is a Bonus trail.
    bool IsTrailModeBonusLevel(int index);
    /// The number of catalogue entries, counted at initialisation.
    int GetMaxLevelCount() const { return maxLevelsCount; }

    /// The level selected on the map.
    int GetSelectedLevelIndex() const { return selectedLevelIndex; }
    /// Selects a level on the map.
    void SetSelectedLevelIndex(int index) { selectedLevelIndex = index; }
    /// The catalogue entry selected on the map.
    Core::Level* GetSelectedLevel();
    /// The description of the level selected on the map; `index` is not used.
    Core::LevelProperty* GetSelectedLevelProperty(int index);
    /// The trail description of the level selected on the map.
    Core::TrailModeLevel* GetSelectedTrailModeLevel();
    /// The kind of trail of the level selected on the map.
    Core::TrailsMode GetSelectedTrailMode();
    /// The objective list of the level selected on the map (the catalogue's own list).
    std::vector<Core::TrailModeLevel::TrailObjective>* GetSelectedTrailModeObjectives();
    /// True when the level selected on the map is a Challenge trail.
    bool IsSelectedTrailModeChallengeLevel();
    /// True when the level selected on the map is a Bonus trail.
    bool IsSelectedTrailModeBonusLevel();
    /// The texts of the selected level's objectives, in order.
    std::vector<std::string> GetSelectedTrailModeObjectiveMessages();

    /// Makes catalogue entry `index` the level loaded for play.
    void SetSelectedLevel(int index);
    /// Makes `level` (a catalogue entry) the level loaded for play.
    void SetSelectedLevel(Core::Level* level) { selectedLevel = level; }
    /// The template segment of the level loaded for play; null before the first level is loaded.
    Core::LevelPatchComponent* GetSelectedLevelPatchComponent();
    /// The object of the template segment of the level loaded for play; null before the first.
    dw::GameObject* GetSelectedLevelPatchObj();

    /// The last level started or reached.
    int GetLastSelectedLevelIndex() const { return lastSelected; }
    /// True when the level selected on the map is the last level started or reached.
    bool IsLastSelectedLevel();
    /// Records `lastSelected` as the last level started and saves the progress.
    void SetLastSelectedLevel(int lastSelected);
    /// Records the level selected on the map as the last level started and saves the progress.
    void SetLastSelectedLevel();
    /// After a completed or skipped level: unlocks and selects the next one (nothing after the last).
    void SetNextLevelUnlock();
    /// Selects level `index` and hands over to the game manager to play it.
    void LoadLevel(int index);

    /// The mode chosen in the mode view.
    Core::LevelMode GetSelectedLevelMode() const { return selectedLevelMode; }
    /// Chooses the mode.
    void SetSelectedLevelMode(Core::LevelMode mode) { selectedLevelMode = mode; }
    /// "DERBY", "ARENA", or "TRAILS" for every other mode.
    std::string GetSelectedLevelModeName();
    /// The level bonus cash.
    int GetMaxLevelReward() const { return maxLevelReward; }
    /// The bonus of the level loaded for play: its own levelBonus, or maxLevelReward when that is 0
    /// (or below) or no level is loaded.
    int GetSelectedLevelBonus() const;
    /// Sets level `index`'s parts to crush from its damage share and the selected vehicle's parts.
    void SetLevelMaxRequiredDamageParts(int index);

    /// The parts to crush for a damage share of `damagePercentage` percent of `maxDamageableParts`
    /// parts: (share / 100) * parts in single precision, rounded down.
    static int RequiredDamageParts(float damagePercentage, int maxDamageableParts);

    /// Editing tools only: renumbers every catalogue entry to its position when isEditorValidate is set.
    void OnValidate();

    template <class V>
    void Reflect(V& v) {
        Singleton<LevelManager>::Reflect(v);
        v("levels", levels);
        v("maxChallengeLevelFreeFall", maxChallengeLevelFreeFall);
        v("maxLevelReward", maxLevelReward);
        v("isEditorValidate", isEditorValidate);
    }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// The live lock flag of catalogue level `index`, for the progress merge.
    bool& LockFlag(int index);

    /// The catalogue; a level's number is its position (content).
    std::vector<Core::Level> levels;
    /// Falls forgiven on a Challenge level (content).
    int32_t maxChallengeLevelFreeFall = 1;
    /// The level bonus cash (content).
    int32_t maxLevelReward = 200;
    /// Turns on the editor-only renumbering (content).
    bool isEditorValidate = false;
    /// Whether the last read of the progress file found a file.
    bool isLevelSavedFileExsist = false;
    /// The progress file's name.
    std::string fileName = "Dentwork_LevelsData.dat";
    /// The progress record, replaced at every read.
    Core::LevelsMetaDataWrapper levelsMetaDataWrapper;
    /// The level most recently loaded for play: a catalogue entry, or null before the first.
    Core::Level* selectedLevel = nullptr;
    /// The number of catalogue entries, counted at initialisation.
    int32_t maxLevelsCount = 0;
    /// The level selected on the map.
    int32_t selectedLevelIndex = 0;
    /// The last level started or reached.
    int32_t lastSelected = 0;
    /// The mode chosen in the mode view.
    Core::LevelMode selectedLevelMode = Core::LevelMode::None;
};

}  // namespace Velmora::Dentwork::Levels::Manager
