/*
 * Hands the engine a factory under ModuleOrder::kInput; the InputSystem is built only when that
 * factory runs.
 */
#include "engine/input/InputTypes.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/PlatformEvents.h"
#include "engine/input/InputSystem.h"

namespace dw {

void RegisterInput() {
    Engine::RegisterModule(ModuleOrder::kInput, [](Engine& e) { return std::make_unique<InputSystem>(e); });
}

}  // namespace dw
