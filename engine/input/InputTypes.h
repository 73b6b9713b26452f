#pragma once

namespace dw {

/// Registers the input module (keys, axes, pointers, gamepads).
void RegisterInput();

}  // namespace dw
