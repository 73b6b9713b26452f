#include "game/vehicles/ShowRoomVehicle.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/vehicles/VehicleManager.h"
#include "game/view/VehicleSelectionView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::Vehicles::Core {

void ShowRoomVehicle::Start() {
    viewManager = View::ViewManager::Instance();
    vehicleManager = Manager::VehicleManager::Instance();
    if (dw::AudioSource* source = audioSource.Get())
        source->SetClip(movingClip.Get());
}

void ShowRoomVehicle::InitSplinePath() {
    // The points are recorded once by the manager and never change afterwards, so a copy of them is
    // as good as sharing them; the path itself is this model's own.
    Manager::VehicleManager* manager = Manager::VehicleManager::Instance();
    pathPositions = manager ? manager->GetShowroomSplinePoints() : std::vector<glm::vec3>{};
    showRoomSplinePath = dw::SplinePath(pathPositions);
}

void ShowRoomVehicle::SetPosition(int pathPositionIndex) {
    transform()->SetPosition(pathPositions.at(static_cast<size_t>(pathPositionIndex)));
}

void ShowRoomVehicle::SetAtStartPoint() {
    // A hidden model must not keep driving: its old drive would fight the next one and release the
    // vehicle view's buttons in the middle of another model's drive-in.
    StopMotion();
    gameObject()->SetActive(false);
    SetPosition(0);
}

void ShowRoomVehicle::StartSplineMove(float delayCallTime) {
    StopMotion();
    gameObject()->SetActive(true);
    SetPosition(0);
    dw::Ref<ShowRoomVehicle> self(this);
    dw::Tween::DelayedCall(delayCallTime, [self] {
        if (ShowRoomVehicle* vehicle = self.Get())
            vehicle->StartSplineMove();
    }).SetTarget(this);
}

void ShowRoomVehicle::StartSplineMove() {
    StopMotion();
    if (dw::Transform* pivot = BrakeShakePivot.Get())
        pivot->SetLocalRotation(dw::QuatFromEuler(forwardChassisRotation));
    for (dw::Transform* wheel : {wheel_FL.Get(), wheel_FR.Get()}) {
        if (wheel)
            wheel->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    const float followTime = vehicleManager ? vehicleManager->splineFollowTime() : 2.25f;
    dw::Ref<ShowRoomVehicle> self(this);
    splineMove = dw::Tween::Path(*transform(), showRoomSplinePath, followTime)
                     .SetOrientToPath(true)
                     .SetEase(dw::Ease::OutQuad)
                     .OnUpdate([self](float progress) {
                         ShowRoomVehicle* vehicle = self.Get();
                         if (vehicle && progress >= kDisplayPoseProgress)
                             vehicle->TurnIntoDisplayPose();
                     })
                     .OnComplete([self] {
                         if (ShowRoomVehicle* vehicle = self.Get())
                             vehicle->OnSplineMoveComplete();
                     });
}

void ShowRoomVehicle::TurnIntoDisplayPose() {
    splineMove.SetOrientToPath(false);
    // Each update starts the turns afresh from the pose the earlier ones have reached. The earlier ones
    // are left running: a turn started in this frame only takes its first step in the next one, so
    // killing its predecessors would keep the pose from ever moving. The newest turn writes last.
    dw::Tween::Rotate(*transform(), glm::vec3(0.0f, kDisplayYaw, 0.0f), kDisplayYawTime);
    const glm::vec3 steered(0.0f, kDisplayWheelAngle, 0.0f);
    for (dw::Transform* wheel : {wheel_FL.Get(), wheel_FR.Get()}) {
        if (wheel)
            dw::Tween::LocalRotate(*wheel, steered, kDisplayWheelTime);
    }
}

void ShowRoomVehicle::OnSplineMoveComplete() {
    if (dw::Transform* pivot = BrakeShakePivot.Get())
        dw::Tween::LocalRotate(*pivot, glm::vec3(0.0f), kBodySettleTime);
    View::ViewManager* views = viewManager.Get();
    View::VehicleSelectionView* vehicleView = views ? views->vehicleSelectionView() : nullptr;
    if (!vehicleView) {
        dw::Debug::LogWarning("#Tegrin " + gameObject()->name() +
                              " finished its drive-in but there is no vehicle view to release");
        return;
    }
    vehicleView->SetSelectionButtonInteractable(true);
}

void ShowRoomVehicle::StopMotion() {
    // Every tween of the model targets its own transform (the delayed start targets this component),
    // its body pivot or one of its front wheels.
    dw::Tween::KillAll(*gameObject());
    for (dw::Transform* part : {BrakeShakePivot.Get(), wheel_FL.Get(), wheel_FR.Get()}) {
        if (part)
            dw::Tween::KillAll(*part);
    }
    splineMove = {};
}

}  // namespace Velmora::Dentwork::Vehicles::Core
