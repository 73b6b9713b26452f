/*
 * Removes the object it sits on after a delay: DestroyCanvasObject starts a routine that waits
 * destroyDelayTime seconds, then destroys it.
 */
#include "game/view/PopWorldCanvasCash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Velmora::Dentwork::View {

void PopWorldCanvasCash::DestroyCanvasObject() {
    StartRoutine(DestroyAfterDelay());
}

dw::Routine PopWorldCanvasCash::DestroyAfterDelay() {
    co_await dw::Seconds(destroyDelayTime);
    dw::Object::Destroy(gameObject());
}

}  // namespace Velmora::Dentwork::View
