#include "game/manager/GameSettingsManager.h"

#include "game/generic/Pending.h"
#include "game/manager/AudioManager.h"

namespace Velmora::Dentwork::Manager {

void GameSettingsManager::InternalInit() {
    DENTWORK_PENDING("GameSettingsManager::InternalInit");
}

void GameSettingsManager::OnEnable() {
    DENTWORK_PENDING("GameSettingsManager::OnEnable");
}

void GameSettingsManager::ChangeSoundVolume(float) {
    DENTWORK_PENDING("GameSettingsManager::ChangeSoundVolume");
}

void GameSettingsManager::ChangeMusicVolume(float) {
    DENTWORK_PENDING("GameSettingsManager::ChangeMusicVolume");
}

void GameSettingsManager::ApplyChanges() {
    DENTWORK_PENDING("GameSettingsManager::ApplyChanges");
}

}  // namespace Velmora::Dentwork::Manager
