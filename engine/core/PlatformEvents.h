#pragma once

#include <SDL_events.h>

#include "engine/core/Event.h"

namespace dw {

/// SDL events of the current frame. The window module pumps SDL once per frame (frame step 1,
/// before any other module's BeginFrame) and raises each event here; input, UI and audio listen.
Event<const SDL_Event&>& PlatformEvents();

/// Module orders: lower runs first in every phase.
namespace ModuleOrder {
inline constexpr int kWindow = 50;
/// Before input and UI, so that a report made by a click is stamped with the click's frame.
inline constexpr int kAds = 75;
inline constexpr int kInput = 100;
inline constexpr int kUi = 150;
inline constexpr int kPhysics = 200;
inline constexpr int kTween = 300;
inline constexpr int kAudio = 400;
inline constexpr int kAnalytics = 450;
inline constexpr int kRender = 900;
}  // namespace ModuleOrder

}  // namespace dw
