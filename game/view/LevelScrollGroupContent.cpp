/*
 * Gives the level map access to one panel's slots, filler and vehicle icon track, checking slot
 * indices strictly but skipping a missing filler or track.
 */
#include "game/view/LevelScrollGroupContent.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

namespace Velmora::Dentwork::View {

int LevelScrollGroupContent::GetMaxContentCount() const {
    return static_cast<int>(levelSrcollContentTrasforms.size());
}

// A bad index throws, whereas a valid slot whose reference is empty yields null.
dw::Transform* LevelScrollGroupContent::GetContentTransform(int index) const {
    if (index < 0 || index >= GetMaxContentCount())
        throw std::out_of_range("LevelScrollGroupContent: no slot " + std::to_string(index));
    return levelSrcollContentTrasforms[static_cast<size_t>(index)].Get();
}

// An empty slot reference gives the world origin, so an entry placed there ends up at (0, 0, 0).
glm::vec3 LevelScrollGroupContent::GetContentPosition(int index) const {
    dw::Transform* slot = GetContentTransform(index);
    return slot ? slot->position() : glm::vec3(0.0f);
}

void LevelScrollGroupContent::SetGreenFillerBar(float fillAmount) {
    if (dw::UiImage* filler = GreenFillerScrollGroup.Get())
        filler->SetFillAmount(fillAmount);
}

void LevelScrollGroupContent::SetSplineTrackActive(bool isActive) {
    if (VehicleIconSplineTrack* track = vehicleIconSplineTrack.Get())
        track->gameObject()->SetActive(isActive);
}

bool LevelScrollGroupContent::IsTrackSplineActive() const {
    VehicleIconSplineTrack* track = vehicleIconSplineTrack.Get();
    // Also false when the track's object is on but a parent is inactive.
    return track && track->gameObject()->activeInHierarchy();
}

}  // namespace Velmora::Dentwork::View
