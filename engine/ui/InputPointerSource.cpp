/*
 * Copies the input layer's pointers into samples; a press and release within one frame survives
 * only as `tapped`.
 */
#include "engine/ui/InputPointerSource.h"

#include "engine/input/InputSystem.h"

namespace dw {

void InputPointerSource::CollectPointers(std::vector<PointerSample>& out) {
    InputSystem* input = InputSystem::Current();
    if (!input)
        return;
    for (const Pointer& p : input->pointers())
        out.push_back({p.id, p.position, p.pressed, p.down && p.up && !p.pressed});
}

}  // namespace dw
