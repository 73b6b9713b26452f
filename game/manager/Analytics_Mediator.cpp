/*
 * Builds event names from a fixed prefix and a detail and passes them through Send, the gate that
 * opens once a dependency check has succeeded. The check reports on another thread, and its
 * callback shares just one atomic flag with this class. Calling FireLogEvent directly bypasses the
 * gate.
 */
#include "game/manager/Analytics_Mediator.h"

#include <algorithm>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/DependencyStatus.h"
#include "engine/core/Debug.h"
#include "engine/core/EnumTraits.h"

namespace Velmora::Dentwork::Manager {

void Analytics_Mediator::Start() {
    InitializeAnalytics();
}

void Analytics_Mediator::Selected_Vehicle(int vehicleIndex) {
    Send("Selected_Vehicle_" + std::to_string(vehicleIndex));
}

void Analytics_Mediator::Selected_Vehicle(const std::string& vehicleName) {
    std::string name = vehicleName;
    // Replaces blanks in a copy, so the caller's name is unchanged: "Big Red Truck" is sent as
    // Selected_Vehicle_Big_Red_Truck.
    std::replace(name.begin(), name.end(), ' ', '_');
    Send("Selected_Vehicle_" + name);
}

void Analytics_Mediator::Selected_Game_Mode(const std::string& modeName) {
    Send("Selected_Mode_" + modeName);
}

void Analytics_Mediator::Level_Start(int levelIndex) {
    Send("Level_Start_" + std::to_string(levelIndex));
}

void Analytics_Mediator::Level_Complete(int levelIndex) {
    Send("Level_Complete_" + std::to_string(levelIndex));
}

void Analytics_Mediator::Level_Fail(int levelIndex) {
    Send("Level_Fail_" + std::to_string(levelIndex));
}

void Analytics_Mediator::Level_Retry(int levelIndex) {
    Send("Level_Retry_" + std::to_string(levelIndex));
}

void Analytics_Mediator::Rewareded_Click_CashAmount(int cashAmount) {
    Send("Rewarded_Click_" + std::to_string(cashAmount));
}

void Analytics_Mediator::Rewareded_Click_2x_Cash(int levelIndex) {
    Send("Rewarded_Click_2x_Cash_" + std::to_string(levelIndex));
}

void Analytics_Mediator::Rewareded_Click_Skip_Level(int levelIndex) {
    Send("Rewareded_Click_Skip_Level_" + std::to_string(levelIndex));
}

void Analytics_Mediator::InitializeAnalytics() {
    // Runs on the client's thread: it may complete after this mediator is gone, so it touches
    // only the shared flag (and the log, which is safe from any thread).
    dw::AnalyticsClient::CheckAndFixDependenciesAsync(
        [ready = AnalyticsReadyToUse](dw::DependencyStatus status) {
            if (status == dw::DependencyStatus::Available) {
                // A failed check leaves the flag as it is, so when checks overlap, a late failure
                // cannot close the gate that another one opened.
                ready->store(true);
                return;
            }
            dw::Debug::LogError("#Tegrin Could not resolve all analytics dependencies: " +
                                std::string(dw::EnumToName(status)));
        });
}

void Analytics_Mediator::FireLogEvent(const std::string& logMessage) {
    dw::AnalyticsClient::LogEvent(logMessage);
}

void Analytics_Mediator::Send(const std::string& name) {
    if (!AnalyticsReadyToUse->load()) {
        // The event is not queued; the new check serves later ones. There is no timer, so after a
        // failed check the next event is what triggers another try.
        InitializeAnalytics();
        return;
    }
    FireLogEvent(name);
}

}  // namespace Velmora::Dentwork::Manager
