#pragma once

namespace dw {

/// Registers the analytics module (the client layer and its event file).
void RegisterAnalytics();

}  // namespace dw
