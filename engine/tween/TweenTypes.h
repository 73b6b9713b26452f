#pragma once

namespace dw {

/// Registers the tween system module (tweens, sequences, delayed calls and paths).
void RegisterTween();

}  // namespace dw
