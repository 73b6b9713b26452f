#include "game/view/VehicleScrollContent.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void VehicleScrollContent::Init(const std::string& /*vehicleName*/, bool /*isBought*/,
                                dw::Sprite* /*lockSprite*/, dw::Sprite* /*renderGraphics*/) {
    DENTWORK_PENDING("VehicleScrollContent::Init");
}

void VehicleScrollContent::Init(const std::string& /*vehicleName*/, bool /*isBought*/,
                                dw::Sprite* /*lockSprite*/) {
    DENTWORK_PENDING("VehicleScrollContent::Init");
}

void VehicleScrollContent::Init(const std::string& /*vehicleName*/, bool /*isBought*/,
                                dw::Sprite* /*bgNormalSprite*/, dw::Sprite* /*bgSelectedSprite*/,
                                dw::Sprite* /*lockSprite*/) {
    DENTWORK_PENDING("VehicleScrollContent::Init");
}

void VehicleScrollContent::SetContent(const std::string& /*vehicleName*/, bool /*isBought*/) {
    DENTWORK_PENDING("VehicleScrollContent::SetContent");
}

void VehicleScrollContent::SetContent(bool /*isBought*/) {
    DENTWORK_PENDING("VehicleScrollContent::SetContent");
}

void VehicleScrollContent::SetSelectedContent(bool /*isLastSelected*/) {
    DENTWORK_PENDING("VehicleScrollContent::SetSelectedContent");
}

}  // namespace Velmora::Dentwork::View
