#include "game/view/GamePlayView.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void GamePlayView::SetViewActive(bool /*isActive*/) {
    DENTWORK_PENDING("GamePlayView::SetViewActive");
}

void GamePlayView::SetSpeedHudText(float /*speedText*/) {
    DENTWORK_PENDING("GamePlayView::SetSpeedHudText");
}

void GamePlayView::SetSpeedHudText(float /*speedText*/, bool /*isActive*/) {
    DENTWORK_PENDING("GamePlayView::SetSpeedHudText");
}

void GamePlayView::SetSpeedHudText(float /*speedText*/, const std::string& /*speedUnit*/, bool /*isActive*/) {
    DENTWORK_PENDING("GamePlayView::SetSpeedHudText");
}

void GamePlayView::SetSpeedHudUnitText(const std::string& /*speedUnit*/) {
    DENTWORK_PENDING("GamePlayView::SetSpeedHudUnitText");
}

void GamePlayView::NOS_Icon_Filler_Update(float /*value*/) {
    DENTWORK_PENDING("GamePlayView::NOS_Icon_Filler_Update");
}

void GamePlayView::NOS_Radial_Filler_Update(float /*currentValue*/, float /*maxValue*/) {
    DENTWORK_PENDING("GamePlayView::NOS_Radial_Filler_Update");
}

void GamePlayView::InitDamageLayoutElements(bool /*isHood*/, bool /*isTrunk*/, bool /*isSunRoofHead*/,
                                            bool /*isFender_FL*/, bool /*isFender_FR*/, bool /*isFender_RL*/,
                                            bool /*isFender_RR*/, bool /*isDoor_FL*/, bool /*isDoor_FR*/,
                                            bool /*isDoor_RL*/, bool /*isDoor_RR*/, bool /*isWheel_FL*/,
                                            bool /*isWheel_FR*/, bool /*isWheel_RL*/, bool /*isWheel_RR*/) {
    DENTWORK_PENDING("GamePlayView::InitDamageLayoutElements");
}

void GamePlayView::UpdateDamageLayoutStats(
    float /*overallDamage*/, float /*hoodDamage*/, float /*trunkDamage*/, float /*chassisFrameDamage*/,
    float /*frontBumperDamage*/, float /*rearBumperDamage*/, float /*fenderFLDamage*/,
    float /*fenderFRDamage*/, float /*fenderRLDamage*/, float /*fenderRRDamage*/, float /*doorFLDamage*/,
    float /*doorFRDamage*/, float /*doorRLDamage*/, float /*doorRRDamage*/, float /*wheelFLDamage*/,
    float /*wheelFRDamage*/, float /*wheelRLDamage*/, float /*wheelRRDamage*/) {
    DENTWORK_PENDING("GamePlayView::UpdateDamageLayoutStats");
}

void GamePlayView::UpdateDamageLayoutImage(const VehicleDamageLayoutUIElement& /*carDamageLayoutUIElement*/,
                                           const VehicleLayoutElement& /*carLayoutElement*/,
                                           float /*damage*/) {
    DENTWORK_PENDING("GamePlayView::UpdateDamageLayoutImage");
}

void GamePlayView::PopCanvasCash(glm::vec3 /*worldPosition*/) {
    DENTWORK_PENDING("GamePlayView::PopCanvasCash");
}

void GamePlayView::SetDamageStatPanel(bool /*isActive*/) {
    DENTWORK_PENDING("GamePlayView::SetDamageStatPanel");
}

void GamePlayView::UpdateDamageStat(float /*overallDamage*/, float /*chassisFrameDamage*/,
                                    float /*frontBumperDamage*/, float /*rearBumperDamage*/,
                                    float /*hoodDamage*/, float /*trunkDamage*/, float /*wheelFLDamage*/,
                                    float /*wheelFRDamage*/, float /*wheelRLDamage*/,
                                    float /*wheelRRDamage*/) {
    DENTWORK_PENDING("GamePlayView::UpdateDamageStat");
}

void GamePlayView::UpdateHudCashText(int /*updatedAmount*/) {
    DENTWORK_PENDING("GamePlayView::UpdateHudCashText");
}

void GamePlayView::PopPrompt() {
    DENTWORK_PENDING("GamePlayView::PopPrompt");
}

void GamePlayView::Awake() {
    DENTWORK_PENDING("GamePlayView::Awake");
}

}  // namespace Velmora::Dentwork::View
