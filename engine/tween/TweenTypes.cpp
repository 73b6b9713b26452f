/*
 * Registers a factory under the tween module order; when invoked, it builds a TweenSystem bound to
 * the engine passed in.
 */
#include "engine/tween/TweenTypes.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/PlatformEvents.h"
#include "engine/tween/TweenSystem.h"

namespace dw {

void RegisterTween() {
    Engine::RegisterModule(ModuleOrder::kTween,
                           [](Engine& engine) { return std::make_unique<TweenSystem>(engine); });
}

}  // namespace dw
