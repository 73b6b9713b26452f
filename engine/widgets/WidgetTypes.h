#pragma once

namespace dw {

/// Registers the circular scrolling list control and its boxes and banks.
void RegisterWidgets();

}  // namespace dw
