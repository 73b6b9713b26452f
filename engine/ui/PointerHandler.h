#pragma once

#include "engine/ui/PointerEventData.h"

namespace dw {

/// The pointer events a UI component can receive from the event system.
enum class PointerEventKind { Down, Click, Drag };

/// Implemented by UI components that react to pointers. The event system sends a press to the
/// first handler of Down (or else Click) at or above the hit graphic, the release to the same
/// handler, a click when the pointer is released over it without having dragged another handler,
/// and drag begin, drag and drag end to the first handler of Drag.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// Whether this handler takes part in events of `kind`.
    virtual bool HandlesPointer(PointerEventKind kind) const = 0;
    /// The pointer went down on this handler.
    virtual void OnPointerDown(PointerEventData&) {}
    /// A pointer pressed on this handler went up (wherever it is now).
    virtual void OnPointerUp(PointerEventData&) {}
    /// The pointer went down and up on this handler.
    virtual void OnPointerClick(PointerEventData&) {}
    /// The pointer moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData&) {}
    /// The pointer moved while dragging.
    virtual void OnDrag(PointerEventData&) {}
    /// The dragging pointer went up.
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace dw
