#pragma once

#include "engine/core/EnumTraits.h"

namespace dw {

/// The result of the analytics client's dependency check.
enum class DependencyStatus {
    /// Everything the client needs is there: events can be logged.
    Available,
    /// The data folder is missing and could not be created.
    UnavailableMissing,
    /// The event file cannot be opened for writing.
    UnavailablePermission,
    /// The check could not run.
    UnavailableOther,
};

}  // namespace dw

DW_ENUM_NAMES(dw::DependencyStatus, {dw::DependencyStatus::Available, "Available"},
              {dw::DependencyStatus::UnavailableMissing, "UnavailableMissing"},
              {dw::DependencyStatus::UnavailablePermission, "UnavailablePermission"},
              {dw::DependencyStatus::UnavailableOther, "UnavailableOther"});
