#pragma once

#include <cstdint>
#include <string>

#include "engine/core/CachedComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "game/generic/ManagerHandle.h"
#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::PlayerData {
class GameDataManager;
}  // namespace Velmora::Dentwork::PlayerData

namespace Velmora::Dentwork::Levels::Manager {
class LevelManager;
}  // namespace Velmora::Dentwork::Levels::Manager

namespace Velmora::Dentwork::Levels::Core {
class LevelPatchComponent;
}  // namespace Velmora::Dentwork::Levels::Core

namespace Velmora::Dentwork::Vehicles::Manager {
class VehicleManager;
}  // namespace Velmora::Dentwork::Vehicles::Manager

namespace Velmora::Dentwork::Vehicles::Core {
class VehicleBehaviour;
}  // namespace Velmora::Dentwork::Vehicles::Core

namespace Velmora::Dentwork::View {
class HudView;
class ViewManager;
}  // namespace Velmora::Dentwork::View

namespace Velmora::Dentwork::Manager {

class GameSettingsManager;

/// Switches the main scene between the menus and a run: places the selected level's track
/// segment and a fresh copy of the selected vehicle, points the chase camera at it, removes both
/// to restart, to go home or to go on to the level map, and switches the cameras. Holds the
/// player's cash for the whole application and the pause and failure flags of the current run.
class GameManager : public Generic::Singleton<GameManager> {
public:
    GameManager();
    ~GameManager() override;

    /// Starts a run of the level selected in the level manager.
    void LoadGamePlay();
    /// Removes the placed level and vehicle and starts the same level again.
    void RestartLevel();
    /// Leaves the run for the vehicle view with the showroom camera.
    void SetHomeScreen();
    /// After a completed level: unlocks and selects the next one and opens the level map.
    void SetTrailModeLevelScreen();
    /// Destroys the placed vehicle and then the placed segment, each if there is one.
    void DestroyLoadedLevelObject();
    /// Shows the showroom camera only.
    void SetShowRoomCamera();
    /// Shows the chase camera only.
    void SetGamePlayCamera();
    /// Activates the showroom camera's object if `isShowRoomCam` and the chase camera's if `isGamePlayCam`.
    void SwitchCameras(bool isShowRoomCam, bool isGamePlayCam);
    /// The menu and showroom camera.
    dw::Camera* GetShowRoomCamera() const { return ShowRoomCamera.Get(); }
    /// The camera component of the chase camera.
    dw::Camera* GetFollowCamera() const;
    /// The cash granted by a rewarded advertisement in the not-enough-cash offer.
    int GetRewardedCashAmount() const { return RewardedCashAmount; }
    /// The start point of the placed segment.
    dw::Transform* GetLevelPatchStartPoint() const;
    /// The end point of the placed segment.
    dw::Transform* GetLevelPatchEndPoint() const;
    /// The patch name of the placed segment.
    std::string GetLevelPatchName() const;
    /// Copies PlayerCash into the player data and saves it.
    void SavePlayerCash();
    /// One vibration pulse when the vibration setting is on; nothing otherwise.
    void DoViberationEffect();
    /// Asks the platform to end the application.
    void QuitApplication();

    /// The player's cash: the only live copy.
    int PlayerCash() const { return playerCash; }
    /// Sets the player's cash (callers then update the top bar, which saves it).
    void SetPlayerCash(int value) { playerCash = value; }
    /// Set by the pause panel while it is shown.
    bool IsGamePaused() const { return isGamePaused; }
    /// Sets the pause flag.
    void SetIsGamePaused(bool value) { isGamePaused = value; }
    /// The run has failed (the chassis frame is crushed); collisions are ignored while set.
    bool IsLevelFailed() const { return isLevelFailed; }
    /// Sets the failure flag.
    void SetIsLevelFailed(bool value) { isLevelFailed = value; }

    /// The VehicleBehaviour of the placed vehicle, looked up at each use; null without one.
    Vehicles::Core::VehicleBehaviour* vehicleBehaviour() const;
    /// The vehicle controller of the placed vehicle, looked up at each use; null without one.
    dw::CarController* carController() const;
    /// True while a run is being driven: a level (and vehicle) is placed and the run has not ended.
    bool IsRunInProgress() const;

    /// Seconds after placement during which the hurdles may turn but not move; then they freeze.
    static constexpr float kHurdleSettleSeconds = 1.5f;

    /// First frame: caches the managers and takes and shows the stored cash.
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        Singleton<GameManager>::Reflect(v);
        v("LevelPatchHodler", LevelPatchHodler);
        v("ShowRoomCamera", ShowRoomCamera);
        v("followCamera", followCamera);
        v("RewardedCashAmount", RewardedCashAmount);
    }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    /// Turns on the on-screen driving controls, hides the level holder, shows the showroom camera.
    void Init();
    /// Places the selected level's segment under the holder and the selected vehicle at its start.
    void PlaceLevel(Levels::Manager::LevelManager& levels, Vehicles::Manager::VehicleManager* vehicles);
    /// The top bar, or null without a view registry.
    View::HudView* LiveHudView() const;

    /// The holder under which the level's track segment is placed.
    dw::Ref<dw::Transform> LevelPatchHodler;
    /// The menu and showroom camera.
    dw::Ref<dw::Camera> ShowRoomCamera;
    /// The run camera.
    dw::Ref<dw::ChaseCamera> followCamera;
    /// The cash granted by a rewarded advertisement in the not-enough-cash offer.
    int32_t RewardedCashAmount = 200;
    /// The managers, cached on the first frame.
    Generic::ManagerHandle<Vehicles::Manager::VehicleManager> vehicleManager;
    Generic::ManagerHandle<Levels::Manager::LevelManager> levelManager;
    Generic::ManagerHandle<View::ViewManager> viewManager;
    Generic::ManagerHandle<PlayerData::GameDataManager> gameDataManager;
    Generic::ManagerHandle<GameSettingsManager> gameSettingsManager;
    /// The component of the placed track segment.
    dw::Ref<Levels::Core::LevelPatchComponent> levelPatchComponent;
    /// The placed track segment.
    dw::Ref<dw::GameObject> loadedLevelObj;
    /// The placed vehicle.
    dw::Ref<dw::GameObject> vehicleObj;
    /// The placed vehicle's behaviour (the top bar asks for it every frame).
    mutable dw::CachedComponent<Vehicles::Core::VehicleBehaviour> vehicleBehaviourLookup;
    /// Backs PlayerCash.
    int32_t playerCash = 0;
    /// Backs IsGamePaused.
    bool isGamePaused = false;
    /// Backs IsLevelFailed.
    bool isLevelFailed = false;
};

}  // namespace Velmora::Dentwork::Manager
