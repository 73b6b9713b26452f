#include "game/manager/Analytics_Mediator.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Manager {

void Analytics_Mediator::Start() {
    DENTWORK_PENDING("Analytics_Mediator::Start");
}

void Analytics_Mediator::Selected_Vehicle(int) {
    DENTWORK_PENDING("Analytics_Mediator::Selected_Vehicle");
}

void Analytics_Mediator::Selected_Vehicle(const std::string&) {
    DENTWORK_PENDING("Analytics_Mediator::Selected_Vehicle");
}

void Analytics_Mediator::Selected_Game_Mode(const std::string&) {
    DENTWORK_PENDING("Analytics_Mediator::Selected_Game_Mode");
}

void Analytics_Mediator::Level_Start(int) {
    DENTWORK_PENDING("Analytics_Mediator::Level_Start");
}

void Analytics_Mediator::Level_Complete(int) {
    DENTWORK_PENDING("Analytics_Mediator::Level_Complete");
}

void Analytics_Mediator::Level_Fail(int) {
    DENTWORK_PENDING("Analytics_Mediator::Level_Fail");
}

void Analytics_Mediator::Level_Retry(int) {
    DENTWORK_PENDING("Analytics_Mediator::Level_Retry");
}

void Analytics_Mediator::Rewareded_Click_CashAmount(int) {
    DENTWORK_PENDING("Analytics_Mediator::Rewareded_Click_CashAmount");
}

void Analytics_Mediator::Rewareded_Click_2x_Cash(int) {
    DENTWORK_PENDING("Analytics_Mediator::Rewareded_Click_2x_Cash");
}

void Analytics_Mediator::Rewareded_Click_Skip_Level(int) {
    DENTWORK_PENDING("Analytics_Mediator::Rewareded_Click_Skip_Level");
}

void Analytics_Mediator::InitializeAnalytics() {
    DENTWORK_PENDING("Analytics_Mediator::InitializeAnalytics");
}

void Analytics_Mediator::FireLogEvent(const std::string&) {
    DENTWORK_PENDING("Analytics_Mediator::FireLogEvent");
}

}  // namespace Velmora::Dentwork::Manager
