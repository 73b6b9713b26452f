#include "game/view/LevelScrollGroupContent.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

int LevelScrollGroupContent::GetMaxContentCount() const {
    return DENTWORK_PENDING("LevelScrollGroupContent::GetMaxContentCount");
}

dw::Transform* LevelScrollGroupContent::GetContentTransform(int /*index*/) const {
    return DENTWORK_PENDING("LevelScrollGroupContent::GetContentTransform");
}

glm::vec3 LevelScrollGroupContent::GetContentPosition(int /*index*/) const {
    return DENTWORK_PENDING("LevelScrollGroupContent::GetContentPosition");
}

void LevelScrollGroupContent::SetGreenFillerBar(float /*fillAmount*/) {
    DENTWORK_PENDING("LevelScrollGroupContent::SetGreenFillerBar");
}

void LevelScrollGroupContent::SetSplineTrackActive(bool /*isActive*/) {
    DENTWORK_PENDING("LevelScrollGroupContent::SetSplineTrackActive");
}

bool LevelScrollGroupContent::IsTrackSplineActive() const {
    return DENTWORK_PENDING("LevelScrollGroupContent::IsTrackSplineActive");
}

}  // namespace Velmora::Dentwork::View
