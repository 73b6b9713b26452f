#include "game/view/LevelSelectionView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void LevelSelectionView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("LevelSelectionView::SetViewActive");
}

bool LevelSelectionView::IsActive() const {
    return DENTWORK_PENDING("LevelSelectionView::IsActive");
}

void LevelSelectionView::SetScrollContentSelected(int /*index*/) {
    DENTWORK_PENDING("LevelSelectionView::SetScrollContentSelected");
}

void LevelSelectionView::UpdateGreenFillerBar() {
    DENTWORK_PENDING("LevelSelectionView::UpdateGreenFillerBar");
}

int LevelSelectionView::GetLastMaxUnlockedLevelIndex() const {
    return DENTWORK_PENDING("LevelSelectionView::GetLastMaxUnlockedLevelIndex");
}

void LevelSelectionView::OnLevelStartClick() {
    DENTWORK_PENDING("LevelSelectionView::OnLevelStartClick");
}

void LevelSelectionView::OnBackClick() {
    DENTWORK_PENDING("LevelSelectionView::OnBackClick");
}

void LevelSelectionView::OnLevelScrollViewValueChange(glm::vec2 /*deltaValue*/) {
    DENTWORK_PENDING("LevelSelectionView::OnLevelScrollViewValueChange");
}

void LevelSelectionView::OnLevelContentClick() {
    DENTWORK_PENDING("LevelSelectionView::OnLevelContentClick");
}

void LevelSelectionView::InitLevelScrollContents() {
    DENTWORK_PENDING("LevelSelectionView::InitLevelScrollContents");
}

void LevelSelectionView::UpdateScrollLockedContents() {
    DENTWORK_PENDING("LevelSelectionView::UpdateScrollLockedContents");
}

void LevelSelectionView::SetTaskContentHolder() {
    DENTWORK_PENDING("LevelSelectionView::SetTaskContentHolder");
}

void LevelSelectionView::SetTaskContentHolder(const std::vector<std::string>& /*taskMessages*/) {
    DENTWORK_PENDING("LevelSelectionView::SetTaskContentHolder");
}

dw::Routine LevelSelectionView::AutoScrollView(dw::Ref<dw::ScrollRect> /*scrollRect*/,
                                               float /*startPosition*/, float /*endPosition*/,
                                               float /*duration*/) {
    return DENTWORK_PENDING("LevelSelectionView::AutoScrollView");
}

void LevelSelectionView::Awake() {
    DENTWORK_PENDING("LevelSelectionView::Awake");
}

}  // namespace Velmora::Dentwork::View
