#include "game/levels/LevelManager.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Levels::Manager {

void LevelManager::Init() {
    DENTWORK_PENDING("LevelManager::Init");
}

void LevelManager::LoadData() {
    DENTWORK_PENDING("LevelManager::LoadData");
}

void LevelManager::SaveData() {
    DENTWORK_PENDING("LevelManager::SaveData");
}

Core::Level* LevelManager::GetLevel(int) {
    return DENTWORK_PENDING("LevelManager::GetLevel");
}

Core::LevelProperty* LevelManager::GetLevelProperty(int) {
    return DENTWORK_PENDING("LevelManager::GetLevelProperty");
}

Core::TrailModeLevel* LevelManager::GetTrailModeLevel(int) {
    return DENTWORK_PENDING("LevelManager::GetTrailModeLevel");
}

Core::TrailsMode LevelManager::GetTrailMode(int) {
    return DENTWORK_PENDING("LevelManager::GetTrailMode");
}

bool LevelManager::IsTrailModeChallengeLevel(int) {
    return DENTWORK_PENDING("LevelManager::IsTrailModeChallengeLevel");
}

bool LevelManager::IsTrailModeBonusLevel(int) {
    return DENTWORK_PENDING("LevelManager::IsTrailModeBonusLevel");
}

Core::Level* LevelManager::GetSelectedLevel() {
    return DENTWORK_PENDING("LevelManager::GetSelectedLevel");
}

Core::LevelProperty* LevelManager::GetSelectedLevelProperty(int) {
    return DENTWORK_PENDING("LevelManager::GetSelectedLevelProperty");
}

Core::TrailModeLevel* LevelManager::GetSelectedTrailModeLevel() {
    return DENTWORK_PENDING("LevelManager::GetSelectedTrailModeLevel");
}

Core::TrailsMode LevelManager::GetSelectedTrailMode() {
    return DENTWORK_PENDING("LevelManager::GetSelectedTrailMode");
}

std::vector<Core::TrailModeLevel::TrailObjective>* LevelManager::GetSelectedTrailModeObjectives() {
    return DENTWORK_PENDING("LevelManager::GetSelectedTrailModeObjectives");
}

bool LevelManager::IsSelectedTrailModeChallengeLevel() {
    return DENTWORK_PENDING("LevelManager::IsSelectedTrailModeChallengeLevel");
}

bool LevelManager::IsSelectedTrailModeBonusLevel() {
    return DENTWORK_PENDING("LevelManager::IsSelectedTrailModeBonusLevel");
}

std::vector<std::string> LevelManager::GetSelectedTrailModeObjectiveMessages() {
    return DENTWORK_PENDING("LevelManager::GetSelectedTrailModeObjectiveMessages");
}

void LevelManager::SetSelectedLevel(int) {
    DENTWORK_PENDING("LevelManager::SetSelectedLevel");
}

Core::LevelPatchComponent* LevelManager::GetSelectedLevelPatchComponent() {
    return DENTWORK_PENDING("LevelManager::GetSelectedLevelPatchComponent");
}

dw::GameObject* LevelManager::GetSelectedLevelPatchObj() {
    return DENTWORK_PENDING("LevelManager::GetSelectedLevelPatchObj");
}

bool LevelManager::IsLastSelectedLevel() {
    return DENTWORK_PENDING("LevelManager::IsLastSelectedLevel");
}

void LevelManager::SetLastSelectedLevel(int) {
    DENTWORK_PENDING("LevelManager::SetLastSelectedLevel");
}

void LevelManager::SetLastSelectedLevel() {
    DENTWORK_PENDING("LevelManager::SetLastSelectedLevel");
}

void LevelManager::SetNextLevelUnlock() {
    DENTWORK_PENDING("LevelManager::SetNextLevelUnlock");
}

void LevelManager::LoadLevel(int) {
    DENTWORK_PENDING("LevelManager::LoadLevel");
}

std::string LevelManager::GetSelectedLevelModeName() {
    return DENTWORK_PENDING("LevelManager::GetSelectedLevelModeName");
}

void LevelManager::SetLevelMaxRequiredDamageParts(int) {
    DENTWORK_PENDING("LevelManager::SetLevelMaxRequiredDamageParts");
}

void LevelManager::OnValidate() {
    DENTWORK_PENDING("LevelManager::OnValidate");
}

void LevelManager::InternalInit() {
    DENTWORK_PENDING("LevelManager::InternalInit");
}

}  // namespace Velmora::Dentwork::Levels::Manager
