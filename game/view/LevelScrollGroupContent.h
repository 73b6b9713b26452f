#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "game/view/VehicleIconSplineTrack.h"

namespace Velmora::Dentwork::View {

/// One group panel of the level map: the slots its entries stand in, the green progress filler
/// along its stretch of track and that stretch's vehicle icon.
class LevelScrollGroupContent : public dw::Behaviour {
public:
    /// Number of slots (the group's capacity).
    int GetMaxContentCount() const;
    /// The transform of slot `index` (below GetMaxContentCount()).
    dw::Transform* GetContentTransform(int index) const;
    /// The world position of slot `index` (below GetMaxContentCount()).
    glm::vec3 GetContentPosition(int index) const;
    /// Sets the green filler's fill amount (0..1).
    void SetGreenFillerBar(float fillAmount);
    /// Activates or deactivates the vehicle icon track's object.
    void SetSplineTrackActive(bool isActive);
    /// True while the vehicle icon track's object is active in the hierarchy.
    bool IsTrackSplineActive() const;
    /// The group's vehicle icon track.
    VehicleIconSplineTrack* GetVehicleIconSplineTrack() const { return vehicleIconSplineTrack.Get(); }

    template <class V>
    void Reflect(V& v) {
        v("vehicleIconSplineTrack", vehicleIconSplineTrack);
        v("GreenFillerScrollGroup", GreenFillerScrollGroup);
        v("levelSrcollContentTrasforms", levelSrcollContentTrasforms);
    }

private:
    dw::Ref<VehicleIconSplineTrack> vehicleIconSplineTrack;           // content
    dw::Ref<dw::UiImage> GreenFillerScrollGroup;                      // content: fill amount 0..1
    std::vector<dw::Ref<dw::Transform>> levelSrcollContentTrasforms;  // content: the slots, in map order
};

}  // namespace Velmora::Dentwork::View
