#pragma once

namespace dw {

/// Registers the advertising module (the SDK layer and its house provider).
void RegisterAds();

}  // namespace dw
