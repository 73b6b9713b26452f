#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/SplinePath.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiImage.h"

namespace Velmora::Dentwork::View {

/// The small vehicle icon of a level map group: when shown it waits, drives along a curved path
/// through nine points and stops where the green filler ends, handing over to a stand-still copy
/// that marks the stop for the next drive.
class VehicleIconSplineTrack : public dw::Behaviour {
public:
    /// Restarts the drive to the filler's current value, as enabling does.
    void Refresh();
    /// Starts a drive to fill `filledValue` (0..1) 1.5 s from now, from the first point.
    void MoveSplineCar(float filledValue);

    /// Takes the path's points if not yet done and starts a drive to the filler's value.
    void OnEnable() override;
    /// Takes the path's points.
    void Start() override;
    /// Where the icon last stopped, as a fill amount (0..1).
    float LastFillValue() const { return lastFillValue; }

    template <class V>
    void Reflect(V& v) {
        v("car", car);
        v("carRenderer", carRenderer);
        v("_imposterCar", _imposterCar);
        v("trackOnePoints", trackOnePoints);
        v("GreenFillerBar", GreenFillerBar);
    }

private:
    /// Takes the world and local positions of the first nine points and builds the path.
    void Initialise();
    /// The delayed part of MoveSplineCar: a fresh drive from the first point.
    void StartDrive(float filledValue);
    /// One step of the drive to `filledValue` at path progress `progress`.
    void OnDriveUpdate(float progress, float filledValue);

    dw::Ref<dw::GameObject> car;                         // content: the moving icon
    dw::Ref<dw::GameObject> carRenderer;                 // content: the visible part of the moving icon
    dw::Ref<dw::GameObject> _imposterCar;                // content: the stand-still copy of the icon
    std::vector<dw::Ref<dw::Transform>> trackOnePoints;  // content: control points, the first nine used
    dw::Ref<dw::UiImage> GreenFillerBar;                 // content: its fill amount is where the icon stops
    dw::SplinePath track;                                // through the nine world positions
    std::array<glm::vec3, 9> points{};                   // world positions of the control points
    std::array<glm::vec3, 9> localPoints{};              // local positions of the control points
    dw::TweenHandle splineMoveTween;                     // the current drive
    bool isInitialized = false;
    float lastFillValue = 0.0f;  // the fill at which the icon last stopped
};

}  // namespace Velmora::Dentwork::View
