#pragma once

namespace dw {

/// Implemented by components that size or place rectangles each UI pass. Size fitters run first,
/// deepest objects first, so that groups above see their children's final sizes; groups run
/// after them, top down, so that each group places children that are already sized.
class LayoutController {
public:
    /// When in the pass a controller runs.
    enum class Phase { FitSize, PlaceChildren };
    virtual ~LayoutController() = default;
    /// The phase this controller belongs to.
    virtual Phase LayoutPhase() const = 0;
    /// Sizes or places the rectangles this controller drives.
    virtual void ApplyLayout() = 0;
};

}  // namespace dw
