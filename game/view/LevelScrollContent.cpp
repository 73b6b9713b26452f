#include "game/view/LevelScrollContent.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void LevelScrollContent::Init(int /*levelIndex*/, const std::string& /*levelName*/, bool /*isLocked*/,
                              Levels::Core::TrailsMode /*trailsMode*/, dw::Sprite* /*bgNormalSprite*/,
                              dw::Sprite* /*bgSelectedSprite*/, dw::Sprite* /*lockSprite*/,
                              dw::Sprite* /*bgCircleCompletedSprite*/, dw::Sprite* /*bgCircleLockedSprite*/) {
    DENTWORK_PENDING("LevelScrollContent::Init");
}

void LevelScrollContent::SetLevelContent(int /*levelIndex*/, const std::string& /*levelTittle*/,
                                         bool /*isLocked*/, Levels::Core::TrailsMode /*trailsMode*/) {
    DENTWORK_PENDING("LevelScrollContent::SetLevelContent");
}

void LevelScrollContent::SetContentLock(bool /*isLocked*/, Levels::Core::TrailsMode /*trailsMode*/) {
    DENTWORK_PENDING("LevelScrollContent::SetContentLock");
}

void LevelScrollContent::SetContentKnob(bool /*isLocked*/) {
    DENTWORK_PENDING("LevelScrollContent::SetContentKnob");
}

void LevelScrollContent::SetContentKnob(bool /*isLocked*/, bool /*isLastSelected*/) {
    DENTWORK_PENDING("LevelScrollContent::SetContentKnob");
}

void LevelScrollContent::SetSelectedContent(bool /*isLastSelected*/) {
    DENTWORK_PENDING("LevelScrollContent::SetSelectedContent");
}

void LevelScrollContent::SetLevelRingHolder(bool /*isActive*/) {
    DENTWORK_PENDING("LevelScrollContent::SetLevelRingHolder");
}

void LevelScrollContent::InitCanvasComponent() {
    DENTWORK_PENDING("LevelScrollContent::InitCanvasComponent");
}

void LevelScrollContent::OnContentClick() {
    DENTWORK_PENDING("LevelScrollContent::OnContentClick");
}

void LevelScrollContent::Start() {
    DENTWORK_PENDING("LevelScrollContent::Start");
}

}  // namespace Velmora::Dentwork::View
