#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/SplinePath.h"
#include "engine/tween/TweenHandle.h"
#include "game/generic/ManagerHandle.h"

namespace Velmora::Dentwork::View {
class ViewManager;
}  // namespace Velmora::Dentwork::View

namespace Velmora::Dentwork::Vehicles::Manager {
class VehicleManager;
}  // namespace Velmora::Dentwork::Vehicles::Manager

namespace Velmora::Dentwork::Vehicles::Core {

/// Stages a showroom model's entrance: shown at the start of the showroom path, it drives in along
/// the curve with its body tilted, turns into its display pose while steering its front wheels,
/// levels its body and then releases the vehicle view's buttons.
class ShowRoomVehicle : public dw::Behaviour {
public:
    /// Takes the vehicle manager's path points and builds this model's own path over them; called
    /// once, right after the model is placed.
    void InitSplinePath();
    /// Puts the model at path point `pathPositionIndex` (world position).
    void SetPosition(int pathPositionIndex);
    /// Hides the model and puts it at point 0.
    void SetAtStartPoint();
    /// Shows the model at point 0 and starts the drive after `delayCallTime` seconds.
    void StartSplineMove(float delayCallTime);
    /// The drive along the path into the display pose.
    void StartSplineMove();

    /// First frame: caches the view and vehicle managers and gives the moving clip to the source.
    void Start() override;

    /// The eased progress along the path from which the model turns into its display pose.
    static constexpr float kDisplayPoseProgress = 0.79f;
    /// The model's display yaw, degrees about the vertical axis.
    static constexpr float kDisplayYaw = -132.5f;
    /// Seconds of each turn towards the display yaw.
    static constexpr float kDisplayYawTime = 0.2f;
    /// The front wheels' steering angle in the display pose, degrees about their vertical axis.
    static constexpr float kDisplayWheelAngle = 25.0f;
    /// Seconds of each turn of the front wheels.
    static constexpr float kDisplayWheelTime = 0.5f;
    /// Seconds the body takes to level once the model has stopped.
    static constexpr float kBodySettleTime = 0.15f;

    template <class V>
    void Reflect(V& v) {
        v("audioSource", audioSource);
        v("movingClip", movingClip);
        v("BrakeShakePivot", BrakeShakePivot);
        v("wheel_FL", wheel_FL);
        v("wheel_FR", wheel_FR);
        v("wheel_RL", wheel_RL);
        v("wheel_RR", wheel_RR);
    }

private:
    /// The model's sound source (content).
    dw::Ref<dw::AudioSource> audioSource;
    /// The clip given to the source on the first frame (content).
    dw::Ref<dw::AudioClip> movingClip;
    /// The body's pivot, tilted while driving and levelled at the end (content).
    dw::Ref<dw::Transform> BrakeShakePivot;
    /// The wheels; only the front two are turned (content).
    dw::Ref<dw::Transform> wheel_FL;
    dw::Ref<dw::Transform> wheel_FR;
    dw::Ref<dw::Transform> wheel_RL;
    dw::Ref<dw::Transform> wheel_RR;
    /// The body's local rotation while driving, Euler degrees: 1.24° nose down.
    glm::vec3 forwardChassisRotation{1.24f, 0.0f, 0.0f};
    /// This model's path over pathPositions.
    dw::SplinePath showRoomSplinePath;
    /// The path points (end controls included), world positions.
    std::vector<glm::vec3> pathPositions;
    /// Managers cached on the first frame.
    Generic::ManagerHandle<View::ViewManager> viewManager;
    Generic::ManagerHandle<Manager::VehicleManager> vehicleManager;

    /// Stops everything this model has running: the pending start, the drive and the pose turns.
    void StopMotion();
    /// Every update from the display-pose progress on: turns the model and its front wheels.
    void TurnIntoDisplayPose();
    /// The end of the drive: levels the body and gives the vehicle view its buttons back.
    void OnSplineMoveComplete();

    /// The drive along the path, while it runs.
    dw::TweenHandle splineMove;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
