#include "game/view/ModeSelectionView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void ModeSelectionView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("ModeSelectionView::SetViewActive");
}

bool ModeSelectionView::IsActive() const {
    return DENTWORK_PENDING("ModeSelectionView::IsActive");
}

void ModeSelectionView::OnTrailsModeClick() {
    DENTWORK_PENDING("ModeSelectionView::OnTrailsModeClick");
}

void ModeSelectionView::OnArenaModeClick() {
    DENTWORK_PENDING("ModeSelectionView::OnArenaModeClick");
}

void ModeSelectionView::OnDerbyModeClick() {
    DENTWORK_PENDING("ModeSelectionView::OnDerbyModeClick");
}

void ModeSelectionView::Awake() {
    DENTWORK_PENDING("ModeSelectionView::Awake");
}

}  // namespace Velmora::Dentwork::View
