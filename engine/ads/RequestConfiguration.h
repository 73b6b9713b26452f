#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace dw {

/// Settings that apply to every advertisement request: the devices that receive test ads. The
/// house provider serves only its own advertisements and keeps the list for the phone providers.
class RequestConfiguration {
public:
    /// The device ids that are served test advertisements.
    const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }
    /// Replaces the test-device list.
    void SetTestDeviceIds(std::vector<std::string> ids) { testDeviceIds_ = std::move(ids); }
    /// True when `deviceId` is on the test-device list.
    bool IsTestDevice(const std::string& deviceId) const {
        return std::find(testDeviceIds_.begin(), testDeviceIds_.end(), deviceId) != testDeviceIds_.end();
    }

private:
    std::vector<std::string> testDeviceIds_;
};

}  // namespace dw
