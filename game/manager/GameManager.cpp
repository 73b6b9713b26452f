#include "game/manager/GameManager.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Manager {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::LoadGamePlay() {
    DENTWORK_PENDING("GameManager::LoadGamePlay");
}

void GameManager::RestartLevel() {
    DENTWORK_PENDING("GameManager::RestartLevel");
}

void GameManager::SetHomeScreen() {
    DENTWORK_PENDING("GameManager::SetHomeScreen");
}

void GameManager::SetTrailModeLevelScreen() {
    DENTWORK_PENDING("GameManager::SetTrailModeLevelScreen");
}

void GameManager::DestroyLoadedLevelObject() {
    DENTWORK_PENDING("GameManager::DestroyLoadedLevelObject");
}

void GameManager::SetShowRoomCamera() {
    DENTWORK_PENDING("GameManager::SetShowRoomCamera");
}

void GameManager::SetGamePlayCamera() {
    DENTWORK_PENDING("GameManager::SetGamePlayCamera");
}

void GameManager::SwitchCameras(bool, bool) {
    DENTWORK_PENDING("GameManager::SwitchCameras");
}

dw::Camera* GameManager::GetFollowCamera() const {
    return DENTWORK_PENDING("GameManager::GetFollowCamera");
}

dw::Transform* GameManager::GetLevelPatchStartPoint() const {
    return DENTWORK_PENDING("GameManager::GetLevelPatchStartPoint");
}

dw::Transform* GameManager::GetLevelPatchEndPoint() const {
    return DENTWORK_PENDING("GameManager::GetLevelPatchEndPoint");
}

std::string GameManager::GetLevelPatchName() const {
    return DENTWORK_PENDING("GameManager::GetLevelPatchName");
}

void GameManager::SavePlayerCash() {
    DENTWORK_PENDING("GameManager::SavePlayerCash");
}

void GameManager::DoViberationEffect() {
    DENTWORK_PENDING("GameManager::DoViberationEffect");
}

void GameManager::QuitApplication() {
    DENTWORK_PENDING("GameManager::QuitApplication");
}

void GameManager::Start() {
    DENTWORK_PENDING("GameManager::Start");
}

void GameManager::InternalInit() {
    DENTWORK_PENDING("GameManager::InternalInit");
}

void GameManager::Init() {
    DENTWORK_PENDING("GameManager::Init");
}

Vehicles::Core::VehicleBehaviour* GameManager::vehicleBehaviour() const {
    return DENTWORK_PENDING("GameManager::vehicleBehaviour");
}

dw::CarController* GameManager::carController() const {
    return DENTWORK_PENDING("GameManager::carController");
}

}  // namespace Velmora::Dentwork::Manager
