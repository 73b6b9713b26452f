#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::Manager {

/// Turns the game's moments into named events of the analytics client: the detail is part of the
/// name. Events raised before the client's dependency check has succeeded are dropped, and each
/// dropped event starts another check.
class Analytics_Mediator : public Generic::Singleton<Analytics_Mediator> {
public:
    /// Starts the analytics client's dependency check.
    void Start() override;

    /// Sends "Selected_Vehicle_" + the index.
    void Selected_Vehicle(int vehicleIndex);
    /// Sends "Selected_Vehicle_" + the name with every blank made an underscore.
    void Selected_Vehicle(const std::string& vehicleName);
    /// Sends "Selected_Mode_" + the mode name.
    void Selected_Game_Mode(const std::string& modeName);
    /// Sends "Level_Start_" + the index.
    void Level_Start(int levelIndex);
    /// Sends "Level_Complete_" + the index.
    void Level_Complete(int levelIndex);
    /// Sends "Level_Fail_" + the index.
    void Level_Fail(int levelIndex);
    /// Sends "Level_Retry_" + the index.
    void Level_Retry(int levelIndex);
    /// Sends "Rewarded_Click_" + the amount.
    void Rewareded_Click_CashAmount(int cashAmount);
    /// Sends "Rewarded_Click_2x_Cash_" + the index.
    void Rewareded_Click_2x_Cash(int levelIndex);
    /// Sends "Rewareded_Click_Skip_Level_" + the index.
    void Rewareded_Click_Skip_Level(int levelIndex);

    /// Asks the client to check its dependencies; success sets AnalyticsReadyToUse (from the
    /// client's thread).
    void InitializeAnalytics();
    /// Hands `logMessage` to the client as an event name without parameters.
    void FireLogEvent(const std::string& logMessage);

    /// True once a dependency check has succeeded; events are sent from then on.
    bool IsAnalyticsReadyToUse() const { return AnalyticsReadyToUse->load(); }

    template <class V>
    void Reflect(V& v) {
        Singleton<Analytics_Mediator>::Reflect(v);
    }

protected:
    /// Nothing to set up.
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    /// Sends `name` when the client is ready; otherwise drops it and starts another check.
    void Send(const std::string& name);

    /// The client's dependency check has succeeded; goes from false to true once, written by the
    /// client's thread and read on the main thread. Shared with the running checks, which may
    /// complete after this mediator is gone.
    std::shared_ptr<std::atomic<bool>> AnalyticsReadyToUse = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Velmora::Dentwork::Manager
