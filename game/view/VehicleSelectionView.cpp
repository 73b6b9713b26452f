#include "game/view/VehicleSelectionView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void VehicleSelectionView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("VehicleSelectionView::SetViewActive");
}

bool VehicleSelectionView::IsActive() const {
    return DENTWORK_PENDING("VehicleSelectionView::IsActive");
}

void VehicleSelectionView::SetSelectionButtonInteractable(bool /*isInteractable*/) {
    DENTWORK_PENDING("VehicleSelectionView::SetSelectionButtonInteractable");
}

void VehicleSelectionView::OnSelectVehicleClick() {
    DENTWORK_PENDING("VehicleSelectionView::OnSelectVehicleClick");
}

void VehicleSelectionView::OnNextVehicleClick() {
    DENTWORK_PENDING("VehicleSelectionView::OnNextVehicleClick");
}

void VehicleSelectionView::OnPreviosVehicleClick() {
    DENTWORK_PENDING("VehicleSelectionView::OnPreviosVehicleClick");
}

void VehicleSelectionView::OnCircularListMovementEnd() {
    DENTWORK_PENDING("VehicleSelectionView::OnCircularListMovementEnd");
}

void VehicleSelectionView::OnCircularDragging(bool /*isDragging*/) {
    DENTWORK_PENDING("VehicleSelectionView::OnCircularDragging");
}

void VehicleSelectionView::UpdateView() {
    DENTWORK_PENDING("VehicleSelectionView::UpdateView");
}

void VehicleSelectionView::UpdateStatsPanel(const std::string& /*name*/, int /*maxBreakableParts*/,
                                            float /*speed*/, float /*accelertation*/, float /*handling*/) {
    DENTWORK_PENDING("VehicleSelectionView::UpdateStatsPanel");
}

void VehicleSelectionView::StatsTweeenUpdate(dw::UiImage* /*fillerBar*/, float /*startValue*/,
                                             float /*endValue*/) {
    DENTWORK_PENDING("VehicleSelectionView::StatsTweeenUpdate");
}

void VehicleSelectionView::StatsTweeenUpdate(dw::Text* /*valueText*/, float /*startValue*/,
                                             float /*endValue*/) {
    DENTWORK_PENDING("VehicleSelectionView::StatsTweeenUpdate");
}

void VehicleSelectionView::StatsTweeenUpdate(dw::UiImage* /*fillerBar*/, dw::Text* /*valeText*/,
                                             float /*startValue*/, float /*endValue*/) {
    DENTWORK_PENDING("VehicleSelectionView::StatsTweeenUpdate");
}

void VehicleSelectionView::InitCircularScroll() {
    DENTWORK_PENDING("VehicleSelectionView::InitCircularScroll");
}

void VehicleSelectionView::SetSelectedScrollContentCenter(int /*selectedVehicleIndex*/) {
    DENTWORK_PENDING("VehicleSelectionView::SetSelectedScrollContentCenter");
}

void VehicleSelectionView::SetContentSiblingIndexOnUnitMove() {
    DENTWORK_PENDING("VehicleSelectionView::SetContentSiblingIndexOnUnitMove");
}

void VehicleSelectionView::AutoScrollToSelectedContent() {
    DENTWORK_PENDING("VehicleSelectionView::AutoScrollToSelectedContent");
}

void VehicleSelectionView::UpdateScrollContentOnVehicleBought() {
    DENTWORK_PENDING("VehicleSelectionView::UpdateScrollContentOnVehicleBought");
}

void VehicleSelectionView::UpdateScrollContentOnVehicleSelect() {
    DENTWORK_PENDING("VehicleSelectionView::UpdateScrollContentOnVehicleSelect");
}

int VehicleSelectionView::GetListBoxContentID(int /*index*/) const {
    return DENTWORK_PENDING("VehicleSelectionView::GetListBoxContentID");
}

int VehicleSelectionView::GetListBoxText_ID(int /*index*/) const {
    return DENTWORK_PENDING("VehicleSelectionView::GetListBoxText_ID");
}

float VehicleSelectionView::GetCircularScrollRectWidth(int /*maxContent*/) const {
    return DENTWORK_PENDING("VehicleSelectionView::GetCircularScrollRectWidth");
}

void VehicleSelectionView::UpdateCashText(float /*value*/) {
    DENTWORK_PENDING("VehicleSelectionView::UpdateCashText");
}

void VehicleSelectionView::SetSelectButtonText(const std::string& /*text*/) {
    DENTWORK_PENDING("VehicleSelectionView::SetSelectButtonText");
}

float VehicleSelectionView::GetCircularScrollDensity(int /*maxContent*/) const {
    return DENTWORK_PENDING("VehicleSelectionView::GetCircularScrollDensity");
}

void VehicleSelectionView::Start() {
    DENTWORK_PENDING("VehicleSelectionView::Start");
}

}  // namespace Velmora::Dentwork::View
