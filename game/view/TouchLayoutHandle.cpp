/*
 * Turns pointer events on a handle into selections and moves in the editor above it, with
 * `OnBeginDrag` storing the grip that `OnDrag` subtracts.
 */
#include "game/view/TouchLayoutHandle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "game/view/TouchLayoutEditorView.h"

namespace Velmora::Dentwork::View {

TouchLayoutEditorView* TouchLayoutHandle::Editor() const {
    return gameObject()->GetComponentInParent<TouchLayoutEditorView>();
}

void TouchLayoutHandle::OnPointerDown(dw::PointerEventData&) {
    if (TouchLayoutEditorView* editor = Editor())
        editor->Select(kind);
}

void TouchLayoutHandle::OnBeginDrag(dw::PointerEventData& data) {
    // Keeps the button from jumping to the finger: pressed at 0.32 with its centre at 0.30, the
    // grip is 0.02, and a finger at 0.50 puts the centre at 0.48.
    if (TouchLayoutEditorView* editor = Editor())
        grab = editor->ScreenShare(data.pressPosition) - editor->Layout().ShownPosition(kind);
}

void TouchLayoutHandle::OnDrag(dw::PointerEventData& data) {
    if (TouchLayoutEditorView* editor = Editor())
        editor->MoveTo(kind, editor->ScreenShare(data.position) - grab);
}

}  // namespace Velmora::Dentwork::View
