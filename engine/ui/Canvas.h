#pragma once

#include "engine/core/Behaviour.h"

namespace dw {

class RectTransform;

/// A screen-space overlay canvas: its UI descendants are drawn over the 3D scene in screen pixels.
/// Root canvases sort by `sortingOrder`; a nested canvas with `overrideSorting` leaves its parent's
/// drawing order and sorts by its own order among all canvases.
class Canvas : public Behaviour {
public:
    /// Higher orders draw later, on top.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        MarkStructureChanged();  // the UI pass orders the canvases again
    }
    /// Whether a nested canvas sorts by its own order instead of drawing in its parent's order.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) {
        overrideSorting_ = value;
        MarkStructureChanged();
    }
    /// True when no canvas lies above this one.
    bool IsRootCanvas() const;
    /// The topmost canvas of this one's hierarchy (itself at a root).
    Canvas* rootCanvas() const;
    /// True when this canvas starts a drawing group of its own (a root, or a nested override).
    bool SortsOnItsOwn() const { return IsRootCanvas() || overrideSorting_; }
    /// Screen pixels per canvas unit, set by the canvas scaler (1 without one).
    float scaleFactor() const;
    /// The canvas's rectangle transform, or null when the object has a plain transform.
    RectTransform* rectTransform() const;

    template <class V>
    void Reflect(V& v) {
        v("sortingOrder", sortingOrder_);
        v("overrideSorting", overrideSorting_);
    }

    /// Engine-internal: whether the UI pass has placed every rectangle below this canvas once since
    /// it was found as a root; after that, setters and moves keep them placed.
    bool placedAsRootInternal() const { return placedAsRoot_; }
    /// Engine-internal: records that the UI pass placed everything below this root canvas.
    void MarkPlacedAsRootInternal() { placedAsRoot_ = true; }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool placedAsRoot_ = false;
};

}  // namespace dw
