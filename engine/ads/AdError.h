#pragma once

#include <string>

namespace dw {

/// Why an advertisement failed to load or to show, as the SDK reports it.
struct AdError {
    /// The SDK's error code (see the constants below).
    int code = 0;
    /// A readable description for logs.
    std::string message;

    /// Codes used by the SDK layer and its providers.
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNoFill = 3;
    static constexpr int kNotReady = 4;
    static constexpr int kAlreadyShowing = 5;
    static constexpr int kShowFailed = 6;

    /// The description, as the mobile SDKs name it.
    const std::string& GetMessage() const { return message; }
};

}  // namespace dw
