/*
 * Drives a vehicle icon along a path to the point matching the filler's amount and leaves a still
 * copy there. Enabling reads the filler and schedules the drive; after the delay `StartDrive`
 * begins a tween from the first point, and `OnDriveUpdate` decides on each step which icon is
 * visible and when to stop. `lastFillValue` links one drive to the next: the copy holds the old
 * stop until the moving icon gets there.
 */
#include "game/view/VehicleIconSplineTrack.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kDriveDelay = 1.5f;  // seconds before a drive sets off
constexpr float kDriveTime = 2.0f;   // seconds from the first point to the last

void SetActive(dw::GameObject* go, bool active) {
    if (go)
        go->SetActive(active);
}

}  // namespace

void VehicleIconSplineTrack::Initialise() {
    // With too few points `isInitialized` stays false, so `StartDrive` does nothing, and the next
    // `Refresh` tries again.
    if (trackOnePoints.size() < points.size()) {
        dw::Debug::LogError("#Tegrin VehicleIconSplineTrack " + gameObject()->name() + " has " +
                            std::to_string(trackOnePoints.size()) + " track points, 9 are needed");
        return;
    }
    for (size_t k = 0; k < points.size(); ++k) {
        // An unassigned point counts as the origin rather than failing the whole path.
        dw::Transform* point = trackOnePoints[k].Get();
        points[k] = point ? point->position() : glm::vec3(0.0f);
        localPoints[k] = point ? point->localPosition() : glm::vec3(0.0f);
    }
    track = dw::SplinePath(std::vector<glm::vec3>(points.begin(), points.end()));
    isInitialized = true;
}

void VehicleIconSplineTrack::Refresh() {
    if (!isInitialized)
        Initialise();
    dw::UiImage* filler = GreenFillerBar.Get();
    MoveSplineCar(filler ? filler->fillAmount() : 0.0f);
}

void VehicleIconSplineTrack::MoveSplineCar(float filledValue) {
    SetActive(car.Get(), filledValue > 0.0f);
    dw::Ref<VehicleIconSplineTrack> self(this);
    dw::Tween::DelayedCall(kDriveDelay, [self, filledValue] {
        // The icon may be gone by the time the delay ends, so the callback looks it up again
        // instead of using `this`.
        if (VehicleIconSplineTrack* icon = self.Get())
            icon->StartDrive(filledValue);
    });
}

void VehicleIconSplineTrack::StartDrive(float filledValue) {
    dw::GameObject* moving = car.Get();
    if (!moving || !isInitialized)
        return;
    // The previous drive stands paused at its stop; release it so the pool does not fill up.
    splineMoveTween.Kill();
    const dw::SplinePath path(std::vector<glm::vec3>(localPoints.begin(), localPoints.end()));
    dw::Ref<VehicleIconSplineTrack> self(this);
    splineMoveTween = dw::Tween::Path(*moving->transform(), path, kDriveTime, dw::PathSpace::Local)
                          .SetOrientToPath(true)
                          .SetPathOrientation(dw::PathOrientation::Planar2D)
                          .OnUpdate([self, filledValue](float progress) {
                              if (VehicleIconSplineTrack* icon = self.Get())
                                  icon->OnDriveUpdate(progress, filledValue);
                          });
}

void VehicleIconSplineTrack::OnDriveUpdate(float progress, float filledValue) {
    // With the last stop at 0.4 and a new fill of 0.7, the copy stays visible up to 0.4, the
    // moving icon takes over from there, and at 0.7 they swap back.
    if (progress >= lastFillValue) {
        SetActive(_imposterCar.Get(), false);
        SetActive(carRenderer.Get(), true);
    }
    splineMoveTween.Play();
    if (progress < filledValue)
        return;
    dw::GameObject* moving = car.Get();
    dw::GameObject* imposter = _imposterCar.Get();
    // Compared before `lastFillValue` is overwritten. When the fill has not changed, the copy
    // stays exactly where it was, instead of shifting by however far this step ran past the stop.
    if (filledValue != lastFillValue && moving && imposter) {
        imposter->transform()->SetPosition(moving->transform()->position());
        imposter->transform()->SetLocalRotation(moving->transform()->localRotation());
    }
    lastFillValue = filledValue;
    // Paused rather than killed, so the tween stays alive at the stop until the next `StartDrive`
    // releases it.
    splineMoveTween.Pause();
    SetActive(carRenderer.Get(), false);
    SetActive(imposter, true);
}

void VehicleIconSplineTrack::OnEnable() {
    Refresh();
}

void VehicleIconSplineTrack::Start() {
    if (!isInitialized)
        Initialise();
}

}  // namespace Velmora::Dentwork::View
