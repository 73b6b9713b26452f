/*
 * Raises the click event for pointer and code clicks alike, but only while interactable.
 */
#include "engine/ui/Button.h"

namespace dw {

void Button::Press() {
    if (IsInteractable())
        onClick_.Invoke();
}

}  // namespace dw
