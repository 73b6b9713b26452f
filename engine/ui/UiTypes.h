#pragma once

namespace dw {

/// Registers the UI toolkit's component types and its module.
void RegisterUi();

}  // namespace dw
