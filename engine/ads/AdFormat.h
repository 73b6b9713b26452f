#pragma once

#include "engine/core/EnumTraits.h"

namespace dw {

/// The kinds of full-screen advertisement.
enum class AdFormat { Interstitial, Rewarded };

}  // namespace dw

DW_ENUM_NAMES(dw::AdFormat, {dw::AdFormat::Interstitial, "Interstitial"},
              {dw::AdFormat::Rewarded, "Rewarded"});
