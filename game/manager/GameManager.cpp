/*
 * Moves the main scene between menus and a run, and holds the player's cash in between.
 * LoadGamePlay shows the run's view and camera, then PlaceLevel instantiates the segment and
 * vehicle. Restarting, going home and going on to the level map all first pass through
 * DestroyLoadedLevelObject, which empties the refs that the other methods read. Those refs are
 * therefore the record of what is placed, and the accessors return null or an empty string without
 * it. Managers are cached in Start and checked for null before use.
 */
#include "game/manager/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Handheld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/vehiclekit/KitSettings.h"
#include "game/gamedata/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/manager/Analytics_Mediator.h"
#include "game/manager/GameSettingsManager.h"
#include "game/vehicles/VehicleBehaviour.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/CompletePanelView.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/ModeSelectionView.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::Manager {

// Defined here because the header only forward-declares the managers and components that its
// handles and refs name.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::InternalInit() {
    Init();
}

void GameManager::Init() {
    dw::KitSettings::Instance().mobileControlsEnabled = true;
    // The holder stays hidden until LoadGamePlay activates it. Leaving a run does not hide it
    // again; destroying the segment empties it instead.
    if (dw::Transform* holder = LevelPatchHodler.Get())
        holder->gameObject()->SetActive(false);
    SwitchCameras(true, false);
}

void GameManager::Start() {
    vehicleManager = Vehicles::Manager::VehicleManager::Instance();
    levelManager = Levels::Manager::LevelManager::Instance();
    viewManager = View::ViewManager::Instance();
    gameDataManager = PlayerData::GameDataManager::Instance();
    gameSettingsManager = GameSettingsManager::Instance();

    // The stored amount is read once. From here on playerCash is the working value, and the record
    // changes only when SavePlayerCash copies it back.
    if (PlayerData::GameDataManager* data = gameDataManager.Get())
        playerCash = data->GetGameData()->playerCash;
    if (View::HudView* hud = LiveHudView())
        hud->UpdateHudCashText(playerCash);
}

View::HudView* GameManager::LiveHudView() const {
    View::ViewManager* views = viewManager.Get();
    return views ? views->hudView() : nullptr;
}

void GameManager::LoadGamePlay() {
    Levels::Manager::LevelManager* levels = levelManager.Get();
    // Checked before anything is switched, so a failed start leaves the menus and showroom as they
    // were.
    if (!levels) {
        dw::Debug::LogError("#Tegrin No level manager: no run can start");
        return;
    }
    // Unlike the level manager, a missing vehicle manager does not stop the start: PlaceLevel
    // accepts null and places the segment without a vehicle.
    Vehicles::Manager::VehicleManager* vehicles = vehicleManager.Get();
    if (vehicles)
        vehicles->SetShowRoomActive(false);
    if (dw::Transform* holder = LevelPatchHodler.Get())
        holder->gameObject()->SetActive(true);
    if (View::ViewManager* views = viewManager.Get()) {
        if (View::GamePlayView* gamePlay = views->gamePlayView())
            gamePlay->SetViewActive(true);
    }
    if (Analytics_Mediator* analytics = Analytics_Mediator::Instance())
        analytics->Level_Start(levels->GetSelectedLevelIndex());
    SwitchCameras(false, true);
    PlaceLevel(*levels, vehicles);
}

void GameManager::PlaceLevel(Levels::Manager::LevelManager& levels,
                             Vehicles::Manager::VehicleManager* vehicles) {
    // A second start without a restart in between would leave the first pair behind for good.
    DestroyLoadedLevelObject();

    dw::GameObject* patchTemplate = levels.GetSelectedLevelPatchObj();
    if (!patchTemplate) {
        dw::Debug::LogError("#Tegrin Level " + std::to_string(levels.GetSelectedLevelIndex()) +
                            " has no track segment; nothing is placed");
        return;
    }
    dw::GameObject* patch = dw::Instantiate(patchTemplate, LevelPatchHodler.Get());
    // Stored before the component check below, so that a segment without a LevelPatchComponent is
    // still found and destroyed by the next DestroyLoadedLevelObject.
    loadedLevelObj = patch;
    levelPatchComponent = patch->GetComponent<Levels::Core::LevelPatchComponent>();
    Levels::Core::LevelPatchComponent* placed = levelPatchComponent.Get();
    if (!placed) {
        dw::Debug::LogError("#Tegrin Track segment " + patch->name() + " has no LevelPatchComponent");
        return;
    }
    if (Levels::Core::Level* level = levels.GetLevel(levels.GetSelectedLevelIndex()))
        placed->SetPatchName(level->levelProperty.name);

    Vehicles::Core::Vehicle* vehicle = vehicles ? vehicles->GetSelectedVehicle() : nullptr;
    dw::GameObject* vehicleTemplate = vehicle ? vehicle->configuredObject.Get() : nullptr;
    dw::Transform* start = placed->StartPoint();
    if (!vehicleTemplate || !start) {
        // A missing start point takes precedence in the message: with both missing it says "start
        // point", and "drivable vehicle" appears only when the start point exists. The run goes on
        // without a vehicle either way.
        dw::Debug::LogError(std::string("#Tegrin No ") + (start ? "drivable vehicle" : "start point") +
                            " for the run; no vehicle is placed");
    } else {
        // Placed at the start point's pose without passing the holder as parent, which is why
        // DestroyLoadedLevelObject removes vehicle and segment separately.
        vehicleObj = dw::Instantiate(vehicleTemplate, start->position(), start->rotation());
        if (dw::ChaseCamera* chase = followCamera.Get())
            chase->SetTarget(vehicleObj.Get()->transform());
    }

    // Physics does not turn a kinematic body, so the hurdles must be non-kinematic to settle. With
    // only their position frozen they can tilt onto the ground but not slide away, until the
    // delayed step freezes rotation too.
    placed->SetHurdlesKinematic(false);
    placed->SetHurdlesRigidbodyContraints(dw::RigidbodyConstraints::FreezePosition);
    // The segment is looked up when the step fires: after a restart it is the new one, after a
    // return home there is none.
    dw::Tween::DelayedCall(kHurdleSettleSeconds, [self = dw::Ref<GameManager>(this)] {
        // The callback holds a Ref instead of a bare `this`, because the manager may be destroyed
        // before the delay runs out; Get() is then checked for null.
        GameManager* game = self.Get();
        if (!game)
            return;
        if (Levels::Core::LevelPatchComponent* current = game->levelPatchComponent.Get())
            current->SetHurdlesRigidbodyContraints(dw::RigidbodyConstraints::FreezeAll);
    });

    // Looks up the controller through vehicleObj, so this is skipped when no vehicle was placed
    // above. The body is released to physics only after its pose, the camera target and the
    // hurdles are set.
    if (dw::CarController* car = carController()) {
        if (dw::Rigidbody* body = car->rigid())
            body->SetIsKinematic(false);
    }
    isLevelFailed = false;
}

void GameManager::RestartLevel() {
    // Clears the old pair before LoadLevel is asked for the same selected index. Without a level
    // manager the run is still removed, but no new one starts.
    DestroyLoadedLevelObject();
    isLevelFailed = false;
    if (Levels::Manager::LevelManager* levels = levelManager.Get())
        levels->LoadLevel(levels->GetSelectedLevelIndex());
}

void GameManager::SetHomeScreen() {
    DestroyLoadedLevelObject();
    if (View::ViewManager* views = viewManager.Get()) {
        if (View::GamePlayView* gamePlay = views->gamePlayView())
            gamePlay->SetViewActive(false);
        if (View::HudView* hud = views->hudView())
            hud->SetViewActive(true);
        if (View::VehicleSelectionView* vehicleView = views->vehicleSelectionView())
            vehicleView->SetViewActive(true);
    }
    // Outside the view block, so the showroom camera returns even when there is no view manager.
    SwitchCameras(true, false);
}

void GameManager::SetTrailModeLevelScreen() {
    // The unlock comes first, so the next level is already open and selected when
    // OnTrailsModeClick brings up the level map at the end.
    if (Levels::Manager::LevelManager* levels = levelManager.Get())
        levels->SetNextLevelUnlock();
    DestroyLoadedLevelObject();
    View::ViewManager* views = viewManager.Get();
    if (!views)
        return;
    if (View::CompletePanelView* complete = views->completePanelView())
        complete->SetViewActive(false);
    if (View::GamePlayView* gamePlay = views->gamePlayView())
        gamePlay->SetViewActive(false);
    if (View::HudView* hud = views->hudView())
        hud->SetViewActive(true, true);
    if (View::ModeSelectionView* modes = views->modeSelectionView())
        modes->OnTrailsModeClick();
}

// May be called with nothing placed: the null checks skip the destruction and the resets have no
// effect. PlaceLevel depends on this for a first start.
void GameManager::DestroyLoadedLevelObject() {
    // The fields are cleared at once: destruction waits for the end of the frame, and until then
    // neither a restart's new pair nor the delayed hurdle step may see the old one.
    if (dw::GameObject* vehicle = vehicleObj.Get())
        dw::Object::Destroy(vehicle);
    vehicleObj.Reset();
    if (dw::GameObject* patch = loadedLevelObj.Get())
        dw::Object::Destroy(patch);
    loadedLevelObj.Reset();
    levelPatchComponent.Reset();
}

void GameManager::SetShowRoomCamera() {
    SwitchCameras(true, false);
}

void GameManager::SetGamePlayCamera() {
    SwitchCameras(false, true);
}

void GameManager::SwitchCameras(bool isShowRoomCam, bool isGamePlayCam) {
    // Each camera is switched on its own, so an unset one does not keep the other from changing.
    if (dw::Camera* showRoom = ShowRoomCamera.Get())
        showRoom->gameObject()->SetActive(isShowRoomCam);
    if (dw::ChaseCamera* chase = followCamera.Get())
        chase->gameObject()->SetActive(isGamePlayCam);
}

dw::Camera* GameManager::GetFollowCamera() const {
    dw::ChaseCamera* chase = followCamera.Get();
    return chase ? chase->GetCamera() : nullptr;
}

dw::Transform* GameManager::GetLevelPatchStartPoint() const {
    Levels::Core::LevelPatchComponent* patch = levelPatchComponent.Get();
    // Null can mean that no segment is placed or that the segment has no start point; PlaceLevel
    // checks for the second case as well.
    return patch ? patch->StartPoint() : nullptr;
}

dw::Transform* GameManager::GetLevelPatchEndPoint() const {
    Levels::Core::LevelPatchComponent* patch = levelPatchComponent.Get();
    return patch ? patch->EndPoint() : nullptr;
}

std::string GameManager::GetLevelPatchName() const {
    Levels::Core::LevelPatchComponent* patch = levelPatchComponent.Get();
    return patch ? patch->GetPatchName() : std::string();
}

void GameManager::SavePlayerCash() {
    PlayerData::GameDataManager* data = gameDataManager.Get();
    if (!data) {
        dw::Debug::LogError("#Tegrin No player data manager: the cash is not saved");
        return;
    }
    // SetPlayerCash touches only the field here. After going from 500 to 700, the record still
    // says 500 until this line runs, and the file follows with SaveData.
    data->GetGameData()->playerCash = playerCash;
    data->SaveData();
}

void GameManager::DoViberationEffect() {
    GameSettingsManager* settings = gameSettingsManager.Get();
    // Without a settings manager the player's choice is unknown, so there is no vibration.
    if (settings && settings->IsViberation())
        dw::Handheld::Vibrate();
}

void GameManager::QuitApplication() {
    dw::Debug::Log("#Tegrin Quitting the application");
    dw::Application::Quit();
}

Vehicles::Core::VehicleBehaviour* GameManager::vehicleBehaviour() const {
    dw::GameObject* vehicle = vehicleObj.Get();
    // The lookup is given the vehicle placed now, so after a restart it is asked about the new
    // copy, not the destroyed one.
    return vehicle ? vehicleBehaviourLookup.Get(*vehicle) : nullptr;
}

bool GameManager::IsRunInProgress() const {
    // Either object alone counts as a placed run. A segment without a vehicle has no behaviour
    // that could report an end, so it stays in progress until it is destroyed.
    if (!loadedLevelObj && !vehicleObj)
        return false;
    Vehicles::Core::VehicleBehaviour* vehicle = vehicleBehaviour();
    return !vehicle || !vehicle->IsRunEnded();
}

dw::CarController* GameManager::carController() const {
    dw::GameObject* vehicle = vehicleObj.Get();
    return vehicle ? vehicle->GetComponent<dw::CarController>() : nullptr;
}

}  // namespace Velmora::Dentwork::Manager
