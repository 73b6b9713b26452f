#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace dw {

/// One named value attached to an analytics event.
struct AnalyticsParameter {
    /// The value kinds an event can carry.
    using Value = std::variant<int64_t, double, std::string>;

    AnalyticsParameter(std::string name_, int64_t value_) : name(std::move(name_)), value(value_) {}
    AnalyticsParameter(std::string name_, int value_) : name(std::move(name_)), value(int64_t{value_}) {}
    AnalyticsParameter(std::string name_, double value_) : name(std::move(name_)), value(value_) {}
    AnalyticsParameter(std::string name_, std::string value_)
        : name(std::move(name_)), value(std::move(value_)) {}
    AnalyticsParameter(std::string name_, const char* value_)
        : name(std::move(name_)), value(std::string(value_)) {}

    /// The parameter name; the same rule as event names applies.
    std::string name;
    /// The value.
    Value value;
};

}  // namespace dw
